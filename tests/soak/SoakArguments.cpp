/*
 * Reads the command line as pairs of flag and value and writes each accepted value into the
 * options. It stops at the first bad argument, so flags before it have already taken effect; a
 * repeated flag overwrites the earlier one.
 */
#include "tests/soak/SoakArguments.h"

#include <charconv>
#include <cmath>

namespace {

// The screen sizes the soak lays its moves out on: any phone's, upright or on its side.
constexpr long long kMinSide = 100, kMaxSide = 4096;

// The whole text must be the number: "12x" stops short of the end, an empty text has no digits,
// and a value too large for T sets ec.
template <class T>
bool Whole(const std::string& text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool Side(const std::string& text, int& out) {
    long long n = 0;
    if (!Whole(text, n) || n < kMinSide || n > kMaxSide) return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace

std::string ParseSoakArguments(const std::vector<std::string>& args, SoakOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag != "--seed" && flag != "--frames" && flag != "--window" && flag != "--fill")
            return "unknown argument \"" + flag + "\"; " + kSoakUsage;
        if (i + 1 == args.size()) return flag + " needs a value; " + kSoakUsage;
        const std::string& value = args[++i];
        if (flag == "--seed") {
            if (!Whole(value, options.seed)) return "--seed takes a whole number from 0 to 4294967295, not \"" + value + "\"";
        } else if (flag == "--frames") {
            if (!Whole(value, options.frames) || options.frames <= 0)
                return "--frames takes a positive number of frames, not \"" + value + "\"";
        } else if (flag == "--window") {
            // "540x960" splits into 540 and 960; "540x960x2" fails because "960x2" is no whole
            // number.
            const std::size_t x = value.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !Side(value.substr(0, x), w) || !Side(value.substr(x + 1), h))
                return "--window takes WIDTHxHEIGHT, each 100 to 4096 pixels, not \"" + value + "\"";
            options.width = w;
            options.height = h;
        } else {
            double rate = 0;
            // from_chars also reads "nan", which neither range comparison would reject, hence the
            // isfinite test.
            if (!Whole(value, rate) || !std::isfinite(rate) || rate < 0 || rate > 1)
                return "--fill takes an ad fill rate from 0 to 1, not \"" + value + "\"";
            options.fill = rate;
        }
    }
    return "";
}

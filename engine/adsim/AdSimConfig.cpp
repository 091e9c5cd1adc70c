/*
 * Turns a comma-separated settings text into a Config, or into a one-line error at the first item
 * it cannot accept.
 */
#include <cmath>
#include <cstdlib>

#include "engine/adsim/AdSim.h"

namespace AdSim {

namespace {

// strtod stops at the first character it cannot use, so "5s" fails because the end was not
// reached. Leading spaces pass, trailing ones do not. Infinities, NaN and overflowing values such
// as 1e999 are refused by the finite check.
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace

// Items are applied from left to right onto the defaults, so a repeated key takes its last value.
// An error returns no config at all, even if earlier items were good.
ParsedConfig ParseConfig(const std::string& text) {
    Config config;
    auto fail = [](std::string message) { return ParsedConfig{std::nullopt, std::move(message)}; };
    std::size_t start = 0;
    // The <= gives the text after a last comma its own round: "fill=1," has length 7 and start
    // becomes 7, so an empty item is read and refused. After an item without a comma, start is
    // size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        start = comma == std::string::npos ? text.size() + 1 : comma + 1;
        std::size_t eq = item.find('=');
        if (eq == std::string::npos) return fail("\"" + item + "\" is not key=value");
        std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        double number = 0;
        if (key == "latency") {
            if (!ParseNumber(value, number) || number < 0 || number > 600)
                return fail("latency needs a number of seconds from 0 to 600");
            config.latency = number;
        } else if (key == "fill") {
            if (!ParseNumber(value, number) || number < 0 || number > 1) return fail("fill needs a number from 0 to 1");
            config.fill = number;
        } else if (key == "duration") {
            // Zero is refused here although latency accepts it: a countdown must have some length.
            if (!ParseNumber(value, number) || number <= 0 || number > 600)
                return fail("duration needs a number of seconds above 0, up to 600");
            config.duration = number;
        } else if (key == "close") {
            if (value == "early")
                config.close = CloseMode::Early;
            else if (value == "end")
                config.close = CloseMode::End;
            else if (value == "player")
                config.close = CloseMode::Player;
            else
                return fail("close needs early, end or player");
        } else if (key == "seed") {
            // The range is checked before the cast, because converting an out-of-range double to
            // an integer is undefined. A double holds each 32-bit whole number exactly, so no seed
            // is rounded.
            if (!ParseNumber(value, number) || number < 0 || number > 4294967295.0 || number != std::floor(number))
                return fail("seed needs a whole number from 0 to 4294967295");
            config.seed = static_cast<std::uint32_t>(number);
        } else {
            return fail("unknown key \"" + key + "\" (latency, fill, duration, close, seed)");
        }
    }
    return {config, {}};
}

}  // namespace AdSim

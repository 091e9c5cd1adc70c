// The ad unit table (assets/ads.json): what parses names only providers,
// unit types and platforms that exist.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/AdUnitsFile.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = QuietLog();
    (void)quiet;
    auto table = AdUnitsFile::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!table) return 0;
    for (const auto& provider : table.value().providers) {
        if (static_cast<int>(provider.AdProvider) < 0 || static_cast<int>(provider.AdProvider) > 2) __builtin_trap();
        for (const auto& unit : provider.AdUnits)
            if (static_cast<int>(unit.AdUnitType) < 0 || static_cast<int>(unit.AdUnitType) > 2) __builtin_trap();
    }
    return 0;
}

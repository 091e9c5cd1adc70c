// The wood species file (assets/woods.json) as authored content.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "data/WoodDataHolder.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = QuietLog();
    (void)quiet;
    auto loaded = WoodDataHolder::FromJson(std::string(reinterpret_cast<const char*>(data), size), "woods.json");
    // A refusal is an accepted outcome; the checks below bind only what loads.
    if (!loaded) return 0;
    std::set<std::string> ids;
    if (!loaded.value()->Starting()) __builtin_trap();
    // The hardness range is tested in negated form so that NaN, which fails both comparisons,
    // traps too. A repeated ID traps because its insert reports false.
    for (const auto& wood : loaded.value()->Woods)
        if (!wood || wood->ID.empty() || wood->CoinPrice < 0 || !(wood->Hardness >= 0.25f && wood->Hardness <= 4.0f) ||
            !wood->Offer || !ids.insert(wood->ID).second)
            __builtin_trap();
    return 0;
}

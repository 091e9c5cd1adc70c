// The tool list file (assets/tools.json) as authored content.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "data/ToolDataHolder.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = QuietLog();
    (void)quiet;
    auto loaded = ToolDataHolder::FromJson(std::string(reinterpret_cast<const char*>(data), size), "tools.json");
    if (!loaded) return 0;
    // One set spans all the categories, so an ID used in two of them traps just like one repeated
    // within a category. A price of 0 passes, and a null tool traps before its ID is read.
    std::set<std::string> ids;
    for (const auto& category : loaded.value()->ToolCategories)
        for (const auto& tool : category->ToolDatas)
            if (!tool || tool->ID.empty() || tool->CoinPrice < 0 || !ids.insert(tool->ID).second) __builtin_trap();
    return 0;
}

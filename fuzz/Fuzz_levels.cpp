// The level list file (assets/levels.json) as authored content.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/LevelDataHolder.h"
#include "fuzz/FuzzQuiet.h"

// Parses arbitrary bytes as a level list and traps when an accepted list holds a null level,
// negative stars or a number FindLevel cannot find; rejected input passes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initializer silences the log once, on the first input.
    static bool quiet = QuietLog();
    (void)quiet;
    auto loaded = LevelDataHolder::FromJson(std::string(reinterpret_cast<const char*>(data), size), "levels.json");
    if (loaded)
        for (const auto& level : loaded.value()->LevelDatas)
            if (!level || level->Stars < 0 || loaded.value()->FindLevel(level->LevelNumber) == nullptr) __builtin_trap();
    return 0;
}

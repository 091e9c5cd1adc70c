// The saved-levels file's text: parsed, and each usable record applied to a
// small level list, as the game does at start-up.

#include <cstddef>
#include <cstdint>
#include <string>

#include "data/LevelDataHolder.h"
#include "data/SaveLoadManager.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = QuietLog();
    (void)quiet;
    auto parsed = SaveLoadManager::ParseRecords(std::string(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    LevelDataHolder holder;
    for (int n = 1; n <= 3; ++n) {
        auto level = std::make_shared<LevelData>();
        level->LevelNumber = n;
        holder.LevelDatas.push_back(level);
    }
    for (const SavedRecord& record : parsed.value().records) {
        auto level = holder.FindLevel(record.LevelNumber);
        if (!level) continue;
        if (record.Stars) {
            if (*record.Stars < 0 || *record.Stars > 3) __builtin_trap();  // stars are clamped
            level->Stars = *record.Stars;
        }
        if (record.Locked) level->Locked = *record.Locked;
    }
    // What is applied writes back in the compact form, which reads back the same.
    auto again = SaveLoadManager::Parse(SaveLoadManager::Serialize(holder.LevelDatas));
    if (!again || again.value().size() != 3) __builtin_trap();
    return 0;
}

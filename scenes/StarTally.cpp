/*
 * Sums the stars over the level list once at scene start; without a label or level list the text
 * stays as it was.
 */
#include "scenes/StarTally.h"

#include <algorithm>
#include <string>

#include "data/PersistentData.h"

void StarTally::Start() {
    PersistentData* data = PersistentData::Instance();
    if (!_Label || !data || !data->LevelDataHolder) return;
    int earned = 0, levels = 0;
    for (const auto& level : data->LevelDataHolder->LevelDatas) {
        if (!level) continue;
        ++levels;
        // Clamping keeps the sum within three per counted level.
        earned += std::clamp(level->Stars, 0, 3);
    }
    _Label->SetText(std::to_string(earned) + "/" + std::to_string(levels * 3));
}

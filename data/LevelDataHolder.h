#pragma once
// The level list of the whole game, loaded from assets/levels.json.

#include <memory>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "platform/result.h"

class LevelDataHolder {
public:
    // Authored text; not read by the game.
    std::string folderPath;
    // All levels in order of play: the level after a level is the next entry.
    std::vector<std::shared_ptr<LevelData>> LevelDatas;

    // Applies the saved-levels file: each record, in file order, sets Locked
    // and Stars of the first level with its LevelNumber (a member the record
    // lacks leaves the level's value). A record for a number that is not in
    // the list is not applied (logged); saving keeps it in the file. Two records for one number both apply,
    // the later one last, as the file order says.
    void BackUpOriginalData();

    // The first level with this number, or null.
    std::shared_ptr<LevelData> FindLevel(int levelNumber) const;
    // The technique `level` teaches for the first time: its Technique when no
    // earlier entry of the list names the same one, else empty (also for a
    // level that is not in the list).
    std::string NewTechnique(const LevelData& level) const;

    // Builds the list from the text of a levels file. The file must be an
    // object with a "LevelDatas" array; a bad entry (wrong or missing member,
    // negative Stars) is skipped with an error naming it, so one typo costs
    // one level, not the game. "Technique" and "Family" may be left out (a
    // table written before them reads as levels of no named technique). A number already used and Stars above 3 are
    // kept with a warning: lookups by number land on the first such level,
    // and a level button shows at most 3 stars. `source` names the file in
    // messages.
    static Result<std::shared_ptr<LevelDataHolder>> FromJson(const std::string& text, const std::string& source);
    static Result<std::shared_ptr<LevelDataHolder>> Load(const std::string& path);

    // The size in pixels of every target picture the art script draws; a
    // picture of another size is reported.
    static constexpr int kTargetSize = 256;
};

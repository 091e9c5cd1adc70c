/*
 * Turns the levels file into an ordered list of shared level records, lays saved progress over
 * them and answers lookups. Load reads the text and hands it to FromJson, which fails as a whole
 * only when the outer structure is wrong and otherwise judges entry by entry. BackUpOriginalData
 * works on the list as built, so it has to come after loading. Lookups scan from the front, which
 * makes list order decide between levels with equal numbers.
 */
#include "data/LevelDataHolder.h"

#include <set>

#include "data/AssetSprite.h"
#include "data/DataJson.h"
#include "data/SaveLoadManager.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"

// Changes the shared records in place, so everyone holding a level sees the saved values. If level
// 3 has one record with Stars 2 and a later one with only Locked false, it ends with both: the
// later record overrides just the members it has.
void LevelDataHolder::BackUpOriginalData() {
    // Serves only the warning about repeated numbers; it does not stop the second record from
    // being applied.
    std::set<int> applied;
    for (const SavedRecord& record : SaveLoadManager::LoadRecords()) {
        std::shared_ptr<LevelData> level = FindLevel(record.LevelNumber);
        if (!level) {
            Debug::Log(std::string(SaveLoadManager::kFileName) + ": no level " + std::to_string(record.LevelNumber) +
                       " in the level list; its record is not applied and stays in the file as it is");
            continue;
        }
        if (!applied.insert(record.LevelNumber).second)
            Debug::LogWarning(std::string(SaveLoadManager::kFileName) + " holds level " +
                              std::to_string(record.LevelNumber) + " more than once; the later record wins");
        if (record.Locked) level->Locked = *record.Locked;
        if (record.Stars) level->Stars = *record.Stars;
    }
}

// Null entries are skipped. The returned record is the list's own, so a caller's change to it
// changes the list.
std::shared_ptr<LevelData> LevelDataHolder::FindLevel(int levelNumber) const {
    for (const auto& level : LevelDatas)
        if (level && level->LevelNumber == levelNumber) return level;
    return nullptr;
}

std::string LevelDataHolder::NewTechnique(const LevelData& level) const {
    if (level.Technique.empty()) return {};
    for (const auto& entry : LevelDatas) {
        // Compares identity, not number, because numbers may repeat; a copy of a record would not
        // be recognised. This test must precede the technique test, or the level would match
        // itself and never count as first. With techniques bead, none, bead, the first level gives
        // "bead" and the third gives an empty string.
        if (entry.get() == &level) return level.Technique;
        if (entry && entry->Technique == level.Technique) return {};
    }
    return {};
}

Result<std::shared_ptr<LevelDataHolder>> LevelDataHolder::FromJson(const std::string& text, const std::string& source) {
    using R = Result<std::shared_ptr<LevelDataHolder>>;
    auto parsed = ParseJson(text);
    if (!parsed) return R::Fail(source + " does not parse: " + parsed.error());
    const OrderedJson& root = parsed.value();
    if (!root.is_object()) return R::Fail(source + " holds " + DataJson::Describe(root) + ", not an object");
    auto levels = root.find("LevelDatas");
    if (levels == root.end() || !levels->is_array()) return R::Fail(source + " has no \"LevelDatas\" list");

    auto holder = std::make_shared<LevelDataHolder>();
    // A missing folderPath, or one that is not a string, is passed over silently and leaves the
    // text empty.
    if (auto folder = root.find("folderPath"); folder != root.end() && folder->is_string())
        holder->folderPath = folder->get<std::string>();
    std::set<int> numbers;
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const OrderedJson& entry = (*levels)[i];
        // Counts from 1 and includes skipped entries, so the number is the entry's position in the
        // file.
        std::string where = source + ": level entry " + std::to_string(i + 1);
        if (!entry.is_object()) {
            Debug::LogError(where + " is " + DataJson::Describe(entry) + ", not an object; skipping it");
            continue;
        }
        auto level = std::make_shared<LevelData>();
        std::string spritePath;
        std::string problem;
        // All four reads run, in the order listed, but only the first problem is kept, so an entry
        // with two mistakes reports one at a time. The optional members below are read only if
        // these succeeded; a present one of the wrong type, null included, still rejects the
        // entry.
        for (std::string p : {DataJson::ReadInt(entry, "LevelNumber", level->LevelNumber),
                              DataJson::ReadString(entry, "ShapeSprite", spritePath),
                              DataJson::ReadBool(entry, "Locked", level->Locked),
                              DataJson::ReadInt(entry, "Stars", level->Stars)})
            if (problem.empty()) problem = p;
        // Optional members: absent reads as none.
        for (auto [name, out] : {std::pair{"Technique", &level->Technique}, std::pair{"Family", &level->Family}})
            if (problem.empty() && entry.contains(name)) problem = DataJson::ReadString(entry, name, *out);
        if (problem.empty() && level->Stars < 0)
            problem = "\"Stars\" is " + std::to_string(level->Stars) + ", below 0";
        if (!problem.empty()) {
            Debug::LogError(where + ": " + problem + "; skipping it");
            continue;
        }
        if (level->Stars > 3)
            Debug::LogWarning(where + ": \"Stars\" is " + std::to_string(level->Stars) +
                              ", above 3; its level button shows 3");
        // Reached only by accepted entries, so a skipped entry does not claim its number and a
        // later good one with the same number draws no warning.
        if (!numbers.insert(level->LevelNumber).second)
            Debug::LogWarning(where + ": level number " + std::to_string(level->LevelNumber) +
                              " is used by an earlier entry; finding a level by that number gives the earlier one");
        // "Name" is listed as known although it is not read here, so entries carrying it pass
        // without a warning.
        if (std::string unknown = DataJson::UnknownMembers(entry, {"LevelNumber", "Name", "ShapeSprite", "Locked", "Stars",
                                                                         "Technique", "Family"});
            !unknown.empty())
            Debug::LogWarning(where + " has unknown members " + unknown + "; ignoring them");
        std::string spriteProblem;
        // Loaded after the checks, so a rejected entry costs no picture load. A failed load leaves
        // ShapeSprite null but keeps the level in the list.
        level->ShapeSprite = AssetSprite::Load(spritePath, spriteProblem);
        if (!level->ShapeSprite)
            Debug::LogError(where + " (level " + std::to_string(level->LevelNumber) + "): " + spriteProblem +
                            "; the level keeps the scene's target");
        else if (const auto& t = *level->ShapeSprite->texture(); t.width() != kTargetSize || t.height() != kTargetSize)
            Debug::LogWarning(where + " (level " + std::to_string(level->LevelNumber) + "): the picture " + spritePath +
                              " is " + std::to_string(t.width()) + " x " + std::to_string(t.height()) +
                              " pixels, not " + std::to_string(kTargetSize) + " x " + std::to_string(kTargetSize) +
                              "; its shape is scored as it is, at that size");
        holder->LevelDatas.push_back(std::move(level));
    }
    return R::Ok(std::move(holder));
}

// The path doubles as the source name in FromJson's messages; a read failure, such as a file over
// the size limit, is passed on with its own text.
Result<std::shared_ptr<LevelDataHolder>> LevelDataHolder::Load(const std::string& path) {
    auto text = Storage::ReadAllText(path, DataJson::kMaxFileBytes);
    if (!text) return Result<std::shared_ptr<LevelDataHolder>>::Fail(text.error());
    return FromJson(text.value(), path);
}

#include "data/LevelDataHolder.h"

#include <set>

#include "data/AssetSprite.h"
#include "data/DataJson.h"
#include "data/SaveLoadManager.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"

void LevelDataHolder::BackUpOriginalData() {
    std::set<int> applied;
    for (const SavedRecord& record : SaveLoadManager::LoadRecords()) {
        std::shared_ptr<LevelData> level = FindLevel(record.LevelNumber);
        if (!level) {
            Debug::Log(std::string(SaveLoadManager::kFileName) + ": no level " + std::to_string(record.LevelNumber) +
                       " in the level list; skipping its record");
            continue;
        }
        if (!applied.insert(record.LevelNumber).second)
            Debug::LogWarning(std::string(SaveLoadManager::kFileName) + " holds level " +
                              std::to_string(record.LevelNumber) + " more than once; the later record wins");
        if (record.Locked) level->Locked = *record.Locked;
        if (record.Stars) level->Stars = *record.Stars;
    }
}

std::shared_ptr<LevelData> LevelDataHolder::FindLevel(int levelNumber) const {
    for (const auto& level : LevelDatas)
        if (level && level->LevelNumber == levelNumber) return level;
    return nullptr;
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
    if (auto folder = root.find("folderPath"); folder != root.end() && folder->is_string())
        holder->folderPath = folder->get<std::string>();
    std::set<int> numbers;
    for (std::size_t i = 0; i < levels->size(); ++i) {
        const OrderedJson& entry = (*levels)[i];
        std::string where = source + ": level entry " + std::to_string(i + 1);
        if (!entry.is_object()) {
            Debug::LogError(where + " is " + DataJson::Describe(entry) + ", not an object; skipping it");
            continue;
        }
        auto level = std::make_shared<LevelData>();
        std::string spritePath;
        std::string problem;
        for (std::string p : {DataJson::ReadInt(entry, "LevelNumber", level->LevelNumber),
                              DataJson::ReadString(entry, "ShapeSprite", spritePath),
                              DataJson::ReadBool(entry, "Locked", level->Locked),
                              DataJson::ReadInt(entry, "Stars", level->Stars)})
            if (problem.empty()) problem = p;
        if (problem.empty() && (level->Stars < 0 || level->Stars > 3))
            problem = "\"Stars\" is " + std::to_string(level->Stars) + ", outside 0 to 3";
        if (problem.empty() && numbers.count(level->LevelNumber))
            problem = "level number " + std::to_string(level->LevelNumber) + " is used by an earlier entry";
        if (!problem.empty()) {
            Debug::LogError(where + ": " + problem + "; skipping it");
            continue;
        }
        if (std::string unknown = DataJson::UnknownMembers(entry, {"LevelNumber", "Name", "ShapeSprite", "Locked", "Stars"});
            !unknown.empty())
            Debug::LogWarning(where + " has unknown members " + unknown + "; ignoring them");
        std::string spriteProblem;
        level->ShapeSprite = AssetSprite::Load(spritePath, spriteProblem);
        if (!level->ShapeSprite)
            Debug::LogError(where + " (level " + std::to_string(level->LevelNumber) + "): " + spriteProblem +
                            "; the level keeps the scene's target");
        numbers.insert(level->LevelNumber);
        holder->LevelDatas.push_back(std::move(level));
    }
    return R::Ok(std::move(holder));
}

Result<std::shared_ptr<LevelDataHolder>> LevelDataHolder::Load(const std::string& path) {
    auto text = Storage::ReadAllText(path, DataJson::kMaxFileBytes);
    if (!text) return Result<std::shared_ptr<LevelDataHolder>>::Fail(text.error());
    return FromJson(text.value(), path);
}

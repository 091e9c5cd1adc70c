#include "data/SaveLoadManager.h"

#include "data/DataJson.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"

std::string SaveLoadManager::FilePath() { return Storage::PersistentDataPath() + "/" + kFileName; }

std::string SaveLoadManager::Serialize(const std::vector<std::shared_ptr<LevelData>>& levelDatas) {
    OrderedJson records = OrderedJson::array();
    for (const auto& level : levelDatas) {
        if (!level) continue;
        OrderedJson record = OrderedJson::object();
        record["LevelNumber"] = level->LevelNumber;
        record["Stars"] = level->Stars;
        record["Locked"] = level->Locked;
        records.push_back(std::move(record));
    }
    // Compact: no spaces, no line breaks; the content is plain ASCII.
    return records.dump();
}

Result<std::vector<::SaveData>> SaveLoadManager::Parse(const std::string& text) {
    using R = Result<std::vector<::SaveData>>;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return R::Fail("the file is empty");
    auto parsed = ParseJson(text);
    if (!parsed) return R::Fail(parsed.error());
    const OrderedJson& root = parsed.value();
    if (!root.is_array()) return R::Fail("it holds " + DataJson::Describe(root) + " instead of a list of levels");
    std::vector<::SaveData> records;
    records.reserve(root.size());
    for (std::size_t i = 0; i < root.size(); ++i) {
        const OrderedJson& entry = root[i];
        std::string where = "record " + std::to_string(i + 1);
        if (!entry.is_object()) return R::Fail(where + " is " + DataJson::Describe(entry) + ", not an object");
        ::SaveData record;
        for (std::string problem : {DataJson::ReadInt(entry, "LevelNumber", record.LevelNumber),
                                    DataJson::ReadInt(entry, "Stars", record.Stars),
                                    DataJson::ReadBool(entry, "Locked", record.Locked)})
            if (!problem.empty()) return R::Fail(where + ": " + problem);
        records.push_back(record);
    }
    return R::Ok(std::move(records));
}

std::vector<::SaveData> SaveLoadManager::LoadData() {
    const std::string path = FilePath();
    if (!Storage::FileExists(path)) return {};
    auto text = Storage::ReadAllText(path, DataJson::kMaxFileBytes);
    // The next save would replace a file we could not use and lose its
    // progress: it is moved aside first.
    if (!text) {
        Storage::SetAsideUnusable(path, "cannot be read (" + text.error() + ")", "starting from the authored levels");
        return {};
    }
    auto records = Parse(text.value());
    if (records) return std::move(records).value();
    Storage::SetAsideUnusable(path, "does not parse (" + records.error() + ")", "starting from the authored levels");
    return {};
}

Status SaveLoadManager::SaveData(const std::vector<std::shared_ptr<LevelData>>& levelDatas) {
    Status written = Storage::WriteAllText(FilePath(), Serialize(levelDatas));
    if (!written)
        Debug::LogError("Cannot save level progress (" + written.error() +
                        "); the previous " + kFileName + " stays and progress is kept in memory");
    return written;
}

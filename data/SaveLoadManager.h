#pragma once
// The saved-levels file: "<persistent data folder>/SaveData.json", a compact
// JSON array with one {"LevelNumber","Stars","Locked"} record per level.
//
// Writes replace the file atomically (temporary file, flush, rename), so a
// crash mid-write leaves the previous file whole. A file that cannot be read
// or holds nothing usable is logged, kept beside under a name of its own
// (SaveData.json.corrupt, .corrupt.2, ...), and read as no records, so the
// game goes on with the authored values and loses nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "data/SaveData.h"
#include "platform/json.h"
#include "platform/result.h"

// One record as read from the file: a member that is missing or of the wrong
// type is absent, so the rest of the record can still be applied.
struct SavedRecord {
    int LevelNumber = 0;
    std::optional<int> Stars;  // clamped into 0..3
    std::optional<bool> Locked;
};

// What a saved-levels file holds: every record with a usable level number,
// in file order, and one warning per thing that was left out or changed.
struct SavedRecords {
    std::vector<SavedRecord> records;
    std::vector<std::string> warnings;
};

class SaveLoadManager {
public:
    // The complete saved records in file order; empty when there is no file
    // or it holds nothing usable (see above).
    static std::vector<::SaveData> LoadData();
    // Every usable record, complete or not, with the file's warnings logged.
    static std::vector<SavedRecord> LoadRecords();
    // Writes the whole file from `levelDatas`, in list order, followed by the
    // file's records of levels the list lacks, unchanged. A failed write is
    // logged here and leaves the old file in place; the result is for
    // callers that want to know.
    static Status SaveData(const std::vector<std::shared_ptr<LevelData>>& levelDatas);

    // The records of the file now on disk whose level number is not in
    // `levelDatas`, in file order, as they stand.
    static std::vector<OrderedJson> RecordsOfOtherLevels(const std::vector<std::shared_ptr<LevelData>>& levelDatas);
    // The file's text for a list of levels alone.
    static std::string Serialize(const std::vector<std::shared_ptr<LevelData>>& levelDatas);
    // Reads the file's text: a JSON array of objects, each with an integer
    // "LevelNumber", an integer "Stars" and a boolean "Locked" (other members
    // are ignored). A record without a usable level number is left out, a
    // member of the wrong type is left out of its record, and stars outside
    // 0..3 are clamped, each with a warning. Fails, saying where, only when
    // nothing in the text can be used.
    static Result<SavedRecords> ParseRecords(const std::string& text);
    // The complete records of ParseRecords.
    static Result<std::vector<::SaveData>> Parse(const std::string& text);

    static std::string FilePath();
    static constexpr const char* kFileName = "SaveData.json";
};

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
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "data/SaveData.h"
#include "platform/result.h"

class SaveLoadManager {
public:
    // The saved records in file order; empty when there is no file or it
    // does not parse (see above).
    static std::vector<::SaveData> LoadData();
    // Writes the whole file from `levelDatas`, in list order. A failed write
    // is logged here and leaves the old file in place; the result is for
    // callers that want to know.
    static Status SaveData(const std::vector<std::shared_ptr<LevelData>>& levelDatas);

    // The file's text for a list of levels, exactly as written.
    static std::string Serialize(const std::vector<std::shared_ptr<LevelData>>& levelDatas);
    // Reads the file's text: a JSON array of objects, each with an integer
    // "LevelNumber", an integer "Stars" and a boolean "Locked" (other members
    // are ignored). Anything else fails with a message saying where.
    static Result<std::vector<::SaveData>> Parse(const std::string& text);

    static std::string FilePath();
    static constexpr const char* kFileName = "SaveData.json";
};

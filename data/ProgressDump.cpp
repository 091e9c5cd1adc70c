/*
 * Builds a JSON snapshot of the player's progress for the diagnostics dump. Section gathers levels
 * and tools from PersistentData, coins and bought flags from the preference store, and the raw
 * text of the saved file, so that memory and disk can be compared. Register hands Section over as
 * a callback, so the values are read when the section is built, not at registration.
 */
#include "data/ProgressDump.h"

#include "data/PersistentData.h"
#include "data/PrefsManager.h"
#include "data/SaveLoadManager.h"
#include "platform/diagnostics.h"
#include "platform/storage.h"

namespace {

// The text as a JSON string; bytes that are not valid UTF-8 would make the
// whole snapshot fail to print, so such text is shown with them replaced.
OrderedJson TextValue(const std::string& text) {
    // A trial dump finds bad bytes, since the JSON library checks UTF-8 when printing, not when
    // the string is stored.
    try {
        (void)OrderedJson(text).dump();
        return text;
    } catch (const OrderedJson::exception&) {
        std::string safe = text;
        for (char& c : safe)
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        return safe;
    }
}

}  // namespace

namespace ProgressDump {

OrderedJson Section() {
    OrderedJson out = OrderedJson::object();
    PersistentData* data = PersistentData::Instance();
    out["persistentData"] = data != nullptr;
    // JSON null when no level has been picked.
    out["activeLevel"] = data && data->ActiveLevelData ? OrderedJson(data->ActiveLevelData->LevelNumber) : OrderedJson();
    OrderedJson levels = OrderedJson::array();
    if (data && data->LevelDataHolder)
        for (const auto& level : data->LevelDataHolder->LevelDatas) {
            if (!level) continue;
            OrderedJson entry = OrderedJson::object();
            entry["LevelNumber"] = level->LevelNumber;
            entry["Locked"] = level->Locked;
            entry["Stars"] = level->Stars;
            entry["hasShape"] = level->ShapeSprite != nullptr;
            levels.push_back(std::move(entry));
        }
    out["levels"] = std::move(levels);
    out["coins"] = PrefsManager::GetCoinCount();
    OrderedJson tools = OrderedJson::array();
    if (data && data->ToolDataHolder)
        for (const auto& category : data->ToolDataHolder->ToolCategories)
            for (const auto& tool : category->ToolDatas) {
                if (!tool) continue;
                OrderedJson entry = OrderedJson::object();
                entry["ID"] = tool->ID;
                entry["category"] = category->Name;
                entry["Locked"] = tool->Locked;
                // Read from the store, so it can differ from Locked, which is the value in memory.
                entry["bought"] = PrefsManager::GetToolUnlockStatus(tool->ID);
                tools.push_back(std::move(entry));
            }
    out["tools"] = std::move(tools);
    const std::string path = SaveLoadManager::FilePath();
    out["saveFilePath"] = path;
    if (Storage::FileExists(path)) {
        auto text = Storage::ReadAllText(path);
        out["saveFile"] = text ? TextValue(text.value()) : OrderedJson("(unreadable: " + text.error() + ")");
    } else {
        // Null means there is no file; one that cannot be read gives a message string instead.
        out["saveFile"] = nullptr;
    }
    const std::vector<std::string> kept = Storage::KeptAsideCopies(path);
    out["corruptFileKept"] = !kept.empty();
    out["corruptFilesKept"] = kept;
    return out;
}

void Register() { Diagnostics::RegisterDumpSection("progress", Section); }

}  // namespace ProgressDump

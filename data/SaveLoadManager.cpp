/*
 * Turns the level list into the text of the saved-levels file and that text back into records.
 * When loading, LoadRecords reads the file and ParseRecords splits it into usable records and
 * warnings; LoadData and Parse then keep the complete records only. When saving, SaveData joins
 * Serialize's text with the records RecordsOfOtherLevels finds on disk and writes the whole file
 * anew. Load before the first save, since loading is the step that sets an unusable file aside.
 */
#include "data/SaveLoadManager.h"

#include <cmath>
#include <cstdint>
#include <set>

#include "data/DataJson.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"

std::string SaveLoadManager::FilePath() { return Storage::PersistentDataPath() + "/" + kFileName; }

std::string SaveLoadManager::Serialize(const std::vector<std::shared_ptr<LevelData>>& levelDatas) {
    OrderedJson records = OrderedJson::array();
    for (const auto& level : levelDatas) {
        // A null entry in the list gets no record, so the array can be shorter than the list.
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

namespace {

// Stars as a whole number clamped into 0..3. A whole number written with a
// fraction ("3.0") and one beyond 32 bits still say how many stars were meant.
std::optional<int> ReadStars(const OrderedJson& value, std::string& warning) {
    double stars = 0;
    if (value.is_number_integer() || value.is_number_unsigned()) {
        // The unsigned case is read as unsigned because a value of 2^63 or more would turn
        // negative as a signed one and be clamped to 0 instead of 3. Rounding in the double does
        // no harm, as only the range 0 to 3 matters afterwards.
        stars = value.is_number_unsigned() ? static_cast<double>(value.get<std::uint64_t>())
                                           : static_cast<double>(value.get<std::int64_t>());
    } else if (value.is_number_float() && std::isfinite(value.get<double>()) &&
               value.get<double>() == std::trunc(value.get<double>())) {
        stars = value.get<double>();
        warning = "\"Stars\" is written as " + value.dump() + "; reading it as a whole number";
    } else {
        warning = "\"Stars\" should be a whole number but is " + DataJson::Describe(value) + "; leaving the level's stars";
        return std::nullopt;
    }
    if (stars >= 0 && stars <= 3) return static_cast<int>(stars);
    int clamped = stars < 0 ? 0 : 3;
    // Replaces a warning set above, so 7.0 gives one message, about the range, and reads as 3; -2
    // reads as 0.
    warning = "\"Stars\" is " + value.dump() + ", outside 0 to 3; reading it as " + std::to_string(clamped);
    return clamped;
}

// The records that hold every member.
std::vector<::SaveData> Complete(const std::vector<SavedRecord>& records) {
    // A record lacking either optional member is dropped whole, because the plain struct cannot
    // tell an absent value from 0 or false.
    std::vector<::SaveData> complete;
    for (const SavedRecord& r : records)
        if (r.Stars && r.Locked) complete.push_back({r.LevelNumber, *r.Stars, *r.Locked});
    return complete;
}

}  // namespace

// Works record by record: a bad level number loses the record, a bad member only that member.
// Problems are collected as warnings, not logged, so the caller decides what to do with them.
Result<SavedRecords> SaveLoadManager::ParseRecords(const std::string& text) {
    using R = Result<SavedRecords>;
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return R::Fail("the file is empty");
    auto parsed = ParseJson(text);
    if (!parsed) return R::Fail(parsed.error());
    const OrderedJson& root = parsed.value();
    if (!root.is_array()) return R::Fail("it holds " + DataJson::Describe(root) + " instead of a list of levels");
    SavedRecords out;
    out.records.reserve(root.size());
    for (std::size_t i = 0; i < root.size(); ++i) {
        const OrderedJson& entry = root[i];
        // Positions in messages count from 1, so the entry at index 0 is "record 1".
        std::string where = "record " + std::to_string(i + 1);
        if (!entry.is_object()) {
            out.warnings.push_back(where + " is " + DataJson::Describe(entry) + ", not an object; skipping it");
            continue;
        }
        SavedRecord record;
        // DataJson::ReadInt returns the problem as text, and an empty text means the number was
        // read.
        if (std::string problem = DataJson::ReadInt(entry, "LevelNumber", record.LevelNumber); !problem.empty()) {
            out.warnings.push_back(where + ": " + problem + "; skipping it");
            continue;
        }
        where += " (level " + std::to_string(record.LevelNumber) + ")";
        if (auto stars = entry.find("Stars"); stars == entry.end()) {
            out.warnings.push_back(where + ": \"Stars\" is missing; leaving the level's stars");
        } else {
            std::string warning;
            // ReadStars can return a value and a warning together, as for 3.0 or 7, so the warning
            // is tested on its own and not only when the stars are absent.
            record.Stars = ReadStars(*stars, warning);
            if (!warning.empty()) out.warnings.push_back(where + ": " + warning);
        }
        bool locked = false;
        if (std::string problem = DataJson::ReadBool(entry, "Locked", locked); !problem.empty())
            out.warnings.push_back(where + ": " + problem + "; leaving the level's lock");
        else
            record.Locked = locked;
        out.records.push_back(record);
    }
    // An empty array is a valid file with no records and passes. An array such as [5, "x"] has
    // entries but no usable one, so it fails and LoadRecords sets the file aside.
    if (out.records.empty() && !root.empty()) return R::Fail("none of its " + std::to_string(root.size()) +
                                                             " records names a level");
    // One line for the whole file, however many records repeat a member.
    if (const DataJson::RepeatedMembers repeated = DataJson::FindRepeatedMembers(text); repeated.objects > 0) {
        // The search runs on the raw text because the parsed objects no longer show a repeat. With
        // 3 such records the message names the first and adds "and 2 more records".
        std::string warning = "record " + std::to_string(repeated.firstObject) + " names \"" + repeated.firstName +
                              "\" more than once";
        if (repeated.objects > 1)
            warning += ", and " + std::to_string(repeated.objects - 1) + " more records repeat a member";
        out.warnings.push_back(warning + "; the last of each is read");
    }
    return R::Ok(std::move(out));
}

// Drops the warnings along with the incomplete records; LoadRecords is the path that logs them.
Result<std::vector<::SaveData>> SaveLoadManager::Parse(const std::string& text) {
    auto parsed = ParseRecords(text);
    if (!parsed) return Result<std::vector<::SaveData>>::Fail(parsed.error());
    return Result<std::vector<::SaveData>>::Ok(Complete(parsed.value().records));
}

std::vector<SavedRecord> SaveLoadManager::LoadRecords() {
    const std::string path = FilePath();
    // A missing file is the normal first run, so it returns before the read, whose failure would
    // be treated as an unusable file.
    if (!Storage::FileExists(path)) return {};
    auto text = Storage::ReadAllText(path, DataJson::kMaxFileBytes);
    // The next save would replace a file we could not use and lose its
    // progress: it is moved aside first.
    if (!text) {
        Storage::SetAsideUnusable(path, "cannot be read (" + text.error() + ")", "starting from the authored levels");
        return {};
    }
    auto parsed = ParseRecords(text.value());
    if (!parsed) {
        Storage::SetAsideUnusable(path, "does not parse (" + parsed.error() + ")", "starting from the authored levels");
        return {};
    }
    for (const std::string& warning : parsed.value().warnings) Debug::LogWarning(std::string(kFileName) + ": " + warning);
    return std::move(parsed.value().records);
}

std::vector<::SaveData> SaveLoadManager::LoadData() { return Complete(LoadRecords()); }

// Copies entries whole, so members this code does not read and stars outside 0 to 3 survive as
// written. It logs nothing, and a missing, unreadable or unparsable file gives an empty list.
std::vector<OrderedJson> SaveLoadManager::RecordsOfOtherLevels(const std::vector<std::shared_ptr<LevelData>>& levelDatas) {
    std::vector<OrderedJson> others;
    const std::string path = FilePath();
    if (!Storage::FileExists(path)) return others;
    auto text = Storage::ReadAllText(path, DataJson::kMaxFileBytes);
    if (!text) return others;
    auto parsed = ParseJson(text.value());
    if (!parsed || !parsed.value().is_array()) return others;
    std::set<int> listed;
    for (const auto& level : levelDatas)
        if (level) listed.insert(level->LevelNumber);
    for (const OrderedJson& entry : parsed.value()) {
        int number = 0;
        // Entries without a usable level number are not carried over, as there is nothing to
        // compare with the list.
        if (entry.is_object() && DataJson::ReadInt(entry, "LevelNumber", number).empty() && !listed.count(number))
            others.push_back(entry);
    }
    return others;
}

Status SaveLoadManager::SaveData(const std::vector<std::shared_ptr<LevelData>>& levelDatas) {
    // This must be followed by the read of the old file before the write, because the write
    // replaces the records still to be carried over.
    std::string text = Serialize(levelDatas);
    // The records of levels this level list lacks (a run with a shorter list)
    // stay in the file as they were, after the list's own.
    for (const OrderedJson& other : RecordsOfOtherLevels(levelDatas)) {
        // Takes off the closing bracket, adds the record and closes the array again. From "[]" the
        // text becomes "[", whose length of 1 means no comma; from "[{...}]" a comma is needed.
        // The replace handler keeps a carried record with invalid UTF-8 from making dump throw.
        text.pop_back();
        text += (text.size() > 1 ? "," : "") + other.dump(-1, ' ', false, OrderedJson::error_handler_t::replace) + "]";
    }
    Status written = Storage::WriteAllText(FilePath(), text);
    // A lasting failure (a full disk, a data folder that is not ours to
    // write) is said once, and again only when it changes or after a save
    // that worked.
    static std::string lastFailure;
    // A run that saves nothing by design said so once at start.
    if (written) {
        // Forgetting the last failure lets the same error be logged again if it returns after a
        // good save.
        lastFailure.clear();
    } else if (!Storage::SavesNothingIn(FilePath()) && written.error() != lastFailure) {
        lastFailure = written.error();
        Debug::LogError("Cannot save level progress (" + written.error() +
                        "); the previous " + kFileName + " stays and progress is kept in memory");
    }
    return written;
}

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace {

// A value the store does not hold itself (1500.0, true, a list, an integer
// beyond 32 bits) is carried as the file had it, so later writes keep it.
struct Foreign {
    OrderedJson json;
};
using Value = std::variant<int, std::string, Foreign>;

struct Store {
    bool loaded = false;
    std::string loadedFrom;
    std::map<std::string, Value> values;
    std::set<std::string> warned;  // keys read as the wrong type, said once per load
    std::string lastWriteFailure;  // said once while every change fails the same way
};

Store& GetStore() {
    static Store store;
    return store;
}

std::string FilePath() { return Storage::PersistentDataPath() + "/" + PlayerPrefs::kFileName; }

// An integer the store can hold; a wider one would wrap when read as an int
// (2147483648 coins would turn negative), so it is not taken.
bool FitsInt(const OrderedJson& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<int>::max();
    if (!value.is_number_integer()) return false;
    std::int64_t v = value.get<std::int64_t>();
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

void Load(Store& store) {
    store.values.clear();
    store.warned.clear();
    store.lastWriteFailure.clear();
    store.loaded = true;
    store.loadedFrom = FilePath();
    const std::string path = store.loadedFrom;
    if (!Storage::FileExists(path)) return;
    auto text = Storage::ReadAllText(path);
    std::string problem;
    if (!text) {
        problem = text.error();
    } else if (auto parsed = ParseJson(text.value()); !parsed) {
        problem = parsed.error();
    } else if (!parsed.value().is_object()) {
        problem = "it is not a JSON object";
    } else {
        // The first few such keys are named; a file of a million of them
        // would otherwise log a million lines before the first frame.
        constexpr std::size_t kForeignKeysNamed = 10;
        std::size_t foreign = 0;
        for (const auto& [key, value] : parsed.value().items()) {
            if (FitsInt(value)) {
                store.values[key] = value.get<int>();
            } else if (value.is_string()) {
                store.values[key] = value.get<std::string>();
            } else {
                store.values[key] = Foreign{value};
                if (++foreign > kForeignKeysNamed) continue;
                Debug::LogWarning(std::string(PlayerPrefs::kFileName) + ": \"" + key + "\" holds " +
                                  value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace).substr(0, 40) +
                                  ", neither a 32-bit whole number nor a string; it reads as absent and is kept as it is");
            }
        }
        if (foreign > kForeignKeysNamed)
            Debug::LogWarning(std::string(PlayerPrefs::kFileName) + ": " + std::to_string(foreign - kForeignKeysNamed) +
                              " more keys hold neither a 32-bit whole number nor a string; they read as absent and "
                              "are kept as they are");
        return;
    }
    Storage::SetAsideUnusable(path, "does not parse (" + problem + ")", "starting with empty preferences");
}

Store& Loaded() {
    Store& store = GetStore();
    if (!store.loaded || store.loadedFrom != FilePath()) Load(store);
    return store;
}

// Says once per key that a read asked for another type than the file holds.
void WarnWrongType(Store& store, const std::string& key, const char* wanted) {
    if (!store.warned.insert(key).second) return;
    Debug::LogWarning(std::string(PlayerPrefs::kFileName) + ": \"" + key + "\" is not " + wanted +
                      "; reading the default instead");
}

Status Write(Store& store) {
    // The store's keys are unique and sorted already, so each is appended:
    // looking every key up in the object first would cost the square of
    // their number.
    OrderedJson out = OrderedJson::object();
    auto& members = out.get_ref<OrderedJson::object_t&>();
    members.reserve(store.values.size());
    for (const auto& [key, value] : store.values) {
        if (const int* i = std::get_if<int>(&value))
            members.emplace_back(key, *i);
        else if (const std::string* text = std::get_if<std::string>(&value))
            members.emplace_back(key, *text);
        else
            members.emplace_back(key, std::get<Foreign>(value).json);
    }
    // A string that is not valid UTF-8 is written with its bad bytes replaced;
    // refusing it would make this and every later write of the store fail.
    std::string text = out.dump(2, ' ', false, OrderedJson::error_handler_t::replace) + "\n";
    // Indented, a store read near the size limit would be written past it,
    // and the next start would set the whole file aside: such a store is
    // written compact, and one too large even so is not written at all.
    if (text.size() > Storage::kMaxReadBytes) text = out.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    Status s = text.size() <= Storage::kMaxReadBytes
                   ? Storage::WriteAllText(FilePath(), text)
                   : Status::Fail("they would take " + std::to_string(text.size()) + " bytes, more than the " +
                                  std::to_string(Storage::kMaxReadBytes) + " a start reads");
    if (s) {
        store.lastWriteFailure.clear();
        return s;
    }
    // A run that saves nothing by design (another instance holds the folder)
    // said so once at start; each skipped write is expected, not an error.
    if (Storage::SavesNothingIn(FilePath())) return s;
    // Every change writes the store, so a lasting failure (a full disk, a
    // file kept from being written over) is said once, and again only when
    // it changes or after a write that worked.
    if (s.error() == store.lastWriteFailure) return s;
    store.lastWriteFailure = s.error();
    Debug::LogError("Cannot save preferences: " + s.error() + "; changes are kept in memory");
    return s;
}

}  // namespace

namespace PlayerPrefs {

int GetInt(const std::string& key, int defaultValue) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    if (!value) WarnWrongType(store, key, "a whole number");
    return value ? *value : defaultValue;
}

void SetInt(const std::string& key, int value) {
    Store& store = Loaded();
    store.values[key] = value;
    store.warned.erase(key);
    Write(store);
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
    Store& store = Loaded();
    auto it = store.values.find(key);
    if (it == store.values.end()) return defaultValue;
    const std::string* value = std::get_if<std::string>(&it->second);
    if (!value) WarnWrongType(store, key, "a string");
    return value ? *value : defaultValue;
}

void SetString(const std::string& key, const std::string& value) {
    Store& store = Loaded();
    store.values[key] = value;
    store.warned.erase(key);
    Write(store);
}

bool HasKey(const std::string& key) { return Loaded().values.count(key) > 0; }

void DeleteKey(const std::string& key) {
    Store& store = Loaded();
    if (store.values.erase(key) > 0) Write(store);
}

void DeleteAll() {
    Store& store = Loaded();
    store.values.clear();
    Write(store);
}

Status Save() { return Write(Loaded()); }

void Reload() { GetStore().loaded = false; }

}  // namespace PlayerPrefs

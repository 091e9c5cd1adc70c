#pragma once
// Files the game keeps: the persistent data folder, whole-file text I/O
// (written atomically), the preference store, and the app's own text
// resources under assets/.

#include <string>

#include "platform/result.h"

namespace Storage {
// The persistent data folder, without a trailing separator. Set by the
// backend at start-up (SDL's preference path, --data-dir or SPINDLE_DATA_DIR).
const std::string& PersistentDataPath();
void SetPersistentDataPath(const std::string& path);

bool FileExists(const std::string& path);
Result<std::string> ReadAllText(const std::string& path);
// Writes the whole file through a temporary file in the same folder, flushed
// and renamed over the target, so a crash never leaves a truncated file.
Status WriteAllText(const std::string& path, const std::string& text);
// Moves a file that does not parse aside as "<path>.corrupt" (replacing an
// older one), so the next write does not lose it.
Status KeepAsCorrupt(const std::string& path);

// The folder of the app's assets (levels.json, sprites, fonts, shaders).
const std::string& AssetRoot();
void SetAssetRoot(const std::string& path);
std::string AssetPath(const std::string& relative);
// An app text resource, "localization" -> assets/localization.json.
Result<std::string> LoadTextResource(const std::string& name);
}  // namespace Storage

// The preference store: integers and strings by key, kept in
// "<data folder>/Preferences.json". Every change is written through at once
// (atomically). A file that does not parse is logged, kept aside as
// Preferences.json.corrupt, and the store starts empty.
namespace PlayerPrefs {
int GetInt(const std::string& key, int defaultValue = 0);
void SetInt(const std::string& key, int value);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// Writes the store now (changes are already written through; this retries a failed write).
void Save();
// Forgets the in-memory store so the next read loads the file again (after
// the data folder changes, and in tests).
void Reload();
// The store's file name inside the data folder.
constexpr const char* kFileName = "Preferences.json";
}  // namespace PlayerPrefs

#pragma once
// Files the game keeps: the persistent data folder, whole-file text I/O
// (written atomically), the preference store, and the app's own text
// resources under assets/.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/result.h"

namespace Storage {
// The persistent data folder, without a trailing separator. Set by the
// backend at start-up (SDL's preference path, --data-dir or SPINDLE_DATA_DIR).
const std::string& PersistentDataPath();
void SetPersistentDataPath(const std::string& path);

bool FileExists(const std::string& path);
// The most a file read takes unless the caller sets its own limit: anything
// larger (or endless, like /dev/zero) fails instead of filling memory.
constexpr std::size_t kMaxReadBytes = std::size_t(16) << 20;
// Reads a whole regular file. Anything else (a folder, a FIFO, a terminal or
// another device) is refused before it is read, so it can never block the
// game or feed it without end; a file above `maxBytes` or a read error fails
// too, each with a message that names the file.
Result<std::string> ReadAllText(const std::string& path, std::size_t maxBytes = kMaxReadBytes);
// Writes the whole file through a temporary file in the same folder (created
// exclusively under an unpredictable name, never through a symlink), flushed,
// renamed over the target, then the folder flushed, so a crash leaves either
// the old or the new file whole. Refuses a file that could not be kept aside
// (below) and, while another instance holds the data folder, files in it.
Status WriteAllText(const std::string& path, const std::string& text);
// Writes an output the player names (--dump, --screenshot, --out). A regular
// file, or a name with nothing there yet, is written as WriteAllText does;
// through a symlink, the file it leads to is replaced and the link kept. A
// FIFO, a character device (/dev/null, a terminal) or a descriptor of the
// process (/dev/stdout, /dev/fd/N) is written into as it stands, never
// replaced; a FIFO that nobody reads fails at once instead of waiting. A
// folder, a socket, a block device or a symlink to nothing is refused.
Status WriteOutput(const std::string& path, const std::string& bytes);
// Fails, with the line WriteOutput would give, when `path` is an output it
// refuses; a run checks its outputs so before it starts.
Status CheckOutput(const std::string& path);
// Moves a file that does not parse aside under a name of its own:
// "<path>.corrupt", or "<path>.corrupt.2", ".3", ... when earlier ones exist,
// never over an earlier one. Gives the name it was kept as. When the file
// cannot be moved, WriteAllText refuses to write over it for the rest of the
// run, so its content survives until someone looks at it.
Result<std::string> KeepAsCorrupt(const std::string& path);
// Whether the file name `name` is one of the names the game gives copies of
// its file `fileName` kept aside (".corrupt", ".corrupt.N") or temporary
// files of writing it; another name that merely starts alike is not.
bool IsCopyOrTemporaryOf(const std::string& name, const std::string& fileName);
// The copies of `path` kept aside so far, oldest first (".corrupt", ".corrupt.2", ...).
std::vector<std::string> KeptAsideCopies(const std::string& path);
// Keeps an unusable file aside and logs one error that says what is wrong
// (`problem`, e.g. "does not parse (...)"), where the file went and what the
// game does next (`nextStep`, e.g. "starting from the authored levels").
void SetAsideUnusable(const std::string& path, const std::string& problem, const std::string& nextStep);

// The data folder belongs to one running instance: ClaimDataFolder takes an
// advisory lock on "<folder>/Spindle.lock" and removes the temporary files a
// killed run left behind, in the folder and in the subfolders the game writes
// into (`ownSubfolders`, never another one, never through a symlink), and the
// scratch folders of killed runs (below). When another instance holds the
// lock, or the lock file cannot be used (a symlink or a folder at its name),
// or the folder cannot be written (read-only) so no lock can be made there,
// it fails with a message saying so, and from then on nothing is written
// anywhere in the folder or under it (the run goes on without saving).
// Claiming another folder lets go of the earlier one.
Status ClaimDataFolder(const std::vector<std::string>& ownSubfolders = {});
// Whether writes of `path` are refused because the data folder is not this
// run's to write (the claim above failed and said why). Such a refusal is
// the run's design, not a fault of the save that meets it.
bool SavesNothingIn(const std::string& path);
// Removes the leftover temporary files of interrupted writes in `folder`
// (names WriteAllText gives the files the game writes, a ".json", ".stl",
// ".obj" or ".mtl", nothing else). Only safe while no other
// instance writes there (after ClaimDataFolder).
void RemoveStaleTemporaryFiles(const std::string& folder);
// A fresh, empty folder in the system's temporary folder for a run that must
// not touch the player's files (a replay). The run holds it until
// RemoveScratchFolder; one that a killed run left is removed by the next
// ClaimDataFolder.
Result<std::string> MakeScratchFolder();
void RemoveScratchFolder(const std::string& path);
constexpr const char* kLockFileName = "Spindle.lock";

// The folder of the app's assets (levels.json, sprites, fonts, shaders).
const std::string& AssetRoot();
void SetAssetRoot(const std::string& path);
std::string AssetPath(const std::string& relative);
// An app text resource, "localization" -> assets/localization.json.
Result<std::string> LoadTextResource(const std::string& name);
}  // namespace Storage

// The preference store: integers and strings by key, kept in
// "<data folder>/Preferences.json". Every change is written through at once
// (atomically). A file that does not parse is logged, kept aside (see
// KeepAsCorrupt), and the store starts empty.
namespace PlayerPrefs {
int GetInt(const std::string& key, int defaultValue = 0);
void SetInt(const std::string& key, int value);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
// Writes the store now (changes are already written through; this retries a
// failed write) and says whether the file now holds every value.
Status Save();
// Forgets the in-memory store so the next read loads the file again (after
// the data folder changes, and in tests).
void Reload();
// The store's file name inside the data folder.
constexpr const char* kFileName = "Preferences.json";
}  // namespace PlayerPrefs

#include "showcase/Shelf.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/log.h"
#include "platform/storage.h"
#include "showcase/PieceFile.h"

namespace {

// The level number a shelf file's name spells, "level_12.json" -> 12, also
// when it is not the level's own spelling ("level_012.json").
std::optional<int> LevelOfName(const std::string& name) {
    const std::string prefix = "level_", suffix = ".json";
    // At least one character must stand between prefix and suffix: "level_.json", 11 characters
    // long, is refused. The length test comes first so that the suffix position cannot fall below
    // zero.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return std::nullopt;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size() - suffix.size();
    int level = 0;
    auto [end, ec] = std::from_chars(first, last, level);
    // The digits must fill the whole gap, so "level_12a.json" is refused, as is a number too large
    // for an int.
    if (ec != std::errc() || end != last) return std::nullopt;
    return level;
}

bool IsShelfFileName(const std::string& name) {
    return name.rfind("level_", 0) == 0 && name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0;
}

// Says once per run and file why a file that looks like a piece is not shown.
void SayNotAPiece(const std::filesystem::path& path, const std::string& why) {
    static std::set<std::string> said;
    if (!said.insert(path.string()).second) return;
    Debug::LogWarning(std::string(Shelf::kFolderName) + "/" + path.filename().string() + " " + why +
                      "; leaving it as it is and not showing it");
}

// What reading one shelf file found: the piece, or why there is none.
struct Reading {
    enum class Trouble { None, Missing, Unusable, LaterVersion };
    std::optional<Piece> piece;
    Trouble trouble = Trouble::None;
    std::string problem;  // for Unusable and LaterVersion
};

// Reads one file and changes nothing.
Reading Read(const std::string& path, int expectedLevel) {
    using Trouble = Reading::Trouble;
    if (!Storage::FileExists(path)) return {std::nullopt, Trouble::Missing, {}};
    auto text = Storage::ReadAllText(path, PieceFile::kMaxFileBytes);
    if (!text) return {std::nullopt, Trouble::Unusable, "cannot be read (" + text.error() + ")"};
    auto piece = PieceFile::Parse(text.value());
    if (!piece && PieceFile::IsLaterVersion(piece.error())) return {std::nullopt, Trouble::LaterVersion, piece.error()};
    if (!piece) return {std::nullopt, Trouble::Unusable, "does not parse (" + piece.error() + ")"};
    if (piece.value().LevelNumber != expectedLevel)
        return {std::nullopt, Trouble::Unusable,
                "holds level " + std::to_string(piece.value().LevelNumber) + " instead of level " +
                    std::to_string(expectedLevel)};
    return {std::move(piece).value(), Trouble::None, {}};
}

// Reads one file; a broken one is kept aside, a later version's left alone.
std::optional<Piece> ReadFile(const std::string& path, int expectedLevel) {
    Reading read = Read(path, expectedLevel);
    if (read.trouble == Reading::Trouble::LaterVersion)
        Debug::LogWarning(std::filesystem::path(path).filename().string() + " is of " + read.problem +
                          "; leaving it as it is and not showing it");
    if (read.trouble == Reading::Trouble::Unusable)
        Storage::SetAsideUnusable(path, read.problem, "the shelf goes on without it");
    return std::move(read.piece);
}

// The text of the piece as the shelf reads it back: a piece whose replay
// (or time-lapse) would make the file larger than the reader takes, or not
// read back, is kept without it, with a warning; the wood and score always fit.
std::optional<std::string> ReadableText(const Piece& piece) {
    const std::string level = "Level " + std::to_string(piece.LevelNumber) + "'s piece";
    Piece kept = piece;
    std::string problem;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (attempt == 1) kept.Replay = PieceReplay{};
        if (attempt == 2) kept.Turning.clear();
        std::string text = PieceFile::Serialize(kept);
        if (text.size() > PieceFile::kMaxFileBytes) {
            problem = "takes " + std::to_string(text.size()) + " bytes, more than the shelf reads (" +
                      std::to_string(PieceFile::kMaxFileBytes) + ")";
        } else if (auto read = PieceFile::Parse(text); !read) {
            problem = "would not read back (" + read.error() + ")";
        } else {
            if (attempt > 0)
                Debug::LogWarning(level + " with its " + (attempt == 1 ? "replay " : "replay and time-lapse ") +
                                  problem + "; it goes on the shelf without " + (attempt == 1 ? "it" : "them"));
            return text;
        }
    }
    Debug::LogError(level + " " + problem + "; the shelf keeps what it had");
    return std::nullopt;
}

}  // namespace

namespace Shelf {

std::string Folder() { return Storage::PersistentDataPath() + "/" + kFolderName; }

std::string FilePath(int levelNumber) { return Folder() + "/level_" + std::to_string(levelNumber) + ".json"; }

std::vector<Piece> LoadAll(const std::set<int>& levels) {
    std::vector<int> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsShelfFileName(name) || !it->is_regular_file(ec)) continue;
        const std::optional<int> level = LevelOfName(name);
        if (!level)
            SayNotAPiece(it->path(), "names no level");
        else if (std::filesystem::path(FilePath(*level)).filename() != name)
            SayNotAPiece(it->path(), "is not the name of level " + std::to_string(*level) + "'s piece (that is level_" +
                                         std::to_string(*level) + ".json)");
        else if (!levels.count(*level))
            SayNotAPiece(it->path(), "is a piece of level " + std::to_string(*level) + ", which the level list lacks");
        else
            found.push_back(*level);
    }
    std::sort(found.begin(), found.end());
    std::vector<Piece> pieces;
    for (int level : found)
        if (auto piece = ReadFile(FilePath(level), level)) pieces.push_back(std::move(*piece));
    return pieces;
}

std::optional<Piece> Load(int levelNumber) { return ReadFile(FilePath(levelNumber), levelNumber); }

Result<Piece> LoadAsItIs(int levelNumber) {
    const std::string path = FilePath(levelNumber);
    Reading read = Read(path, levelNumber);
    if (read.piece) return Result<Piece>::Ok(std::move(*read.piece));
    const std::string name = std::string(kFolderName) + "/" + std::filesystem::path(path).filename().string();
    if (read.trouble == Reading::Trouble::Missing) return Result<Piece>::Fail("there is no " + name);
    if (read.trouble == Reading::Trouble::LaterVersion) return Result<Piece>::Fail(name + " is of " + read.problem);
    return Result<Piece>::Fail(name + " " + read.problem);
}

Offer OfferPiece(const Piece& piece) {
    const std::string path = FilePath(piece.LevelNumber);
    std::optional<Piece> kept = Load(piece.LevelNumber);
    if (kept && !piece.IsBetterThan(*kept)) return Offer::NotBetter;
    // A file Load could not use and did not move aside (a later version's,
    // or one that could not be moved) is not written over.
    if (!kept && Storage::FileExists(path)) {
        Debug::LogWarning("Level " + std::to_string(piece.LevelNumber) + "'s shelf file is kept as it is; " +
                          "this piece is not put on the shelf");
        return Offer::Failed;
    }
    const std::optional<std::string> text = ReadableText(piece);
    if (!text) return Offer::Failed;
    Status written = Storage::WriteAllText(path, *text);
    // A lasting failure is said once, as the saves say theirs.
    static std::string lastFailure;
    if (!written) {
        // A run that saves nothing by design said so once at start.
        if (written.error() != lastFailure && !Storage::SavesNothingIn(path))
            Debug::LogError("Cannot put level " + std::to_string(piece.LevelNumber) + "'s piece on the shelf (" +
                            written.error() + "); the shelf keeps what it had");
        lastFailure = written.error();
        return Offer::Failed;
    }
    lastFailure.clear();
    return kept ? Offer::Replaced : Offer::Kept;
}

}  // namespace Shelf

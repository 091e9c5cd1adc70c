/*
 * Stores one piece per level as a file and decides whether a new piece may take the old one's
 * place. Loading and offering both go through ReadFile, so an unusable file is dealt with in the
 * same way whoever meets it first. Nothing is held in memory between calls; each one goes to the
 * disk. OfferPiece depends on Load having run before it looks at the path, because Load may move a
 * broken file out of the way.
 */
#include "showcase/Shelf.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/log.h"
#include "platform/storage.h"
#include "showcase/PieceFile.h"

namespace {

// The level number of a shelf file's name, "level_12.json" -> 12.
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

// Reads one file; a broken one is kept aside, a later version's left alone.
std::optional<Piece> ReadFile(const std::string& path, int expectedLevel) {
    // A level without a file is ordinary and is not logged.
    if (!Storage::FileExists(path)) return std::nullopt;
    const std::string next = "the shelf goes on without it";
    auto text = Storage::ReadAllText(path, PieceFile::kMaxFileBytes);
    if (!text) {
        Storage::SetAsideUnusable(path, "cannot be read (" + text.error() + ")", next);
        return std::nullopt;
    }
    auto piece = PieceFile::Parse(text.value());
    // This test must come before the general failure below, which would set a later version's file
    // aside as broken.
    if (!piece && PieceFile::IsLaterVersion(piece.error())) {
        Debug::LogWarning(std::filesystem::path(path).filename().string() + " is of " + piece.error() +
                          "; leaving it as it is and not showing it");
        return std::nullopt;
    }
    if (!piece) {
        Storage::SetAsideUnusable(path, "does not parse (" + piece.error() + ")", next);
        return std::nullopt;
    }
    // A piece under another level's name would be compared with the wrong level's pieces in
    // OfferPiece, so the file counts as unusable.
    if (piece.value().LevelNumber != expectedLevel) {
        Storage::SetAsideUnusable(path, "holds level " + std::to_string(piece.value().LevelNumber) +
                                            " instead of level " + std::to_string(expectedLevel), next);
        return std::nullopt;
    }
    return std::move(piece).value();
}

}  // namespace

namespace Shelf {

std::string Folder() { return Storage::PersistentDataPath() + "/" + kFolderName; }

std::string FilePath(int levelNumber) { return Folder() + "/level_" + std::to_string(levelNumber) + ".json"; }

std::vector<Piece> LoadAll() {
    std::vector<int> levels;
    std::error_code ec;
    // Errors go to ec instead of being thrown, so a shelf folder that does not exist yet simply
    // yields no levels.
    for (std::filesystem::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec))
        if (auto level = LevelOfName(it->path().filename().string()); level && it->is_regular_file(ec))
            levels.push_back(*level);
    // Directory order is unspecified. Sorting the numbers, not the names, puts level 2 before
    // level 10.
    std::sort(levels.begin(), levels.end());
    std::vector<Piece> pieces;
    for (int level : levels)
        if (auto piece = ReadFile(FilePath(level), level)) pieces.push_back(std::move(*piece));
    return pieces;
}

std::optional<Piece> Load(int levelNumber) { return ReadFile(FilePath(levelNumber), levelNumber); }

Offer OfferPiece(const Piece& piece) {
    const std::string path = FilePath(piece.LevelNumber);
    // Empty for three reasons: no file, a broken one, or a later version's. The existence test
    // further down tells whether the path is free to write.
    std::optional<Piece> kept = Load(piece.LevelNumber);
    if (kept && !piece.IsBetterThan(*kept)) return Offer::NotBetter;
    // A file Load could not use and did not move aside (a later version's,
    // or one that could not be moved) is not written over.
    if (!kept && Storage::FileExists(path)) {
        Debug::LogWarning("Level " + std::to_string(piece.LevelNumber) + "'s shelf file is kept as it is; " +
                          "this piece is not put on the shelf");
        return Offer::Failed;
    }
    Status written = Storage::WriteAllText(path, PieceFile::Serialize(piece));
    if (!written) {
        Debug::LogError("Cannot put level " + std::to_string(piece.LevelNumber) + "'s piece on the shelf (" +
                        written.error() + "); the shelf keeps what it had");
        return Offer::Failed;
    }
    // Kept means the level had no usable piece before, which includes the case where a broken file
    // was just set aside.
    return kept ? Offer::Replaced : Offer::Kept;
}

}  // namespace Shelf

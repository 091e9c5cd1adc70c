// The shelf's files: a piece read back is the piece written, bit for bit; a
// broken file is kept aside and the rest of the shelf still shows; the best
// attempt per level is the one kept; a later version's file is left alone.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "data/LevelData.h"
#include "data/SaveLoadManager.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "showcase/PieceFile.h"
#include "showcase/Shelf.h"
#include "tests/engine_core/TempDir.h"

namespace {

// The level list the shelf is read for.
const std::set<int> kLevels = {1, 2, 3, 4, 5, 6, 7, 8};

// A piece with awkward floats, a bit of polish and paint, and a replay.
Piece SamplePiece(int level, int stars, float percentage) {
    Piece piece;
    piece.LevelNumber = level;
    piece.Stars = stars;
    piece.Percentage = percentage;
    // The values follow from the index: every seventh radius is full, so k = 7 gives 1.0, and the
    // others climb in thirds from 0.1, so k = 1 gives about 0.10105. Few of them have a short
    // decimal form, so a writer that rounds would lose bits.
    for (int k = 0; k < 256; ++k) {
        piece.Profile.push_back(k % 7 == 0 ? 1.0f : 0.1f + 0.8f * static_cast<float>(k) / 255.0f / 3.0f);
        piece.Polish.push_back(static_cast<std::uint8_t>(k > 100 ? 153 : 0));
        // Indices 201 to 255 are painted. 230, 57, 70 is e6, 39, 46 in hex, the "#e63946" that the
        // broken colour case searches for.
        piece.Paint.push_back(k > 200 ? PaintColor{230, 57, 70} : PaintColor{0, 0, 0});
    }
    // The two edges of a small radius: exactly zero, and a value so small that rounding to a few
    // decimals would turn it into zero.
    piece.Profile[3] = 0.0f;
    piece.Profile[4] = 1e-7f;
    piece.Replay.screenWidth = 540;
    piece.Replay.screenHeight = 960;
    // Two equal times, a different one, then the first again: runs must be joined only where
    // neighbours are equal, and their order must survive.
    piece.Replay.frameTimes = {1.0f / 60.0f, 1.0f / 60.0f, 0.0171f, 1.0f / 60.0f};
    // Two events share frame 1, so their order within a frame counts; the others bring in a
    // fractional coordinate and a key name.
    piece.Replay.events = {{1, ReplayEvent::Kind::PointerDown, 270, 470, {}},
                           {1, ReplayEvent::Kind::PointerUp, 270, 470, {}},
                           {3, ReplayEvent::Kind::PointerMove, 89.5f, 471, {}},
                           {4, ReplayEvent::Kind::Key, 0, 0, "P"}};
    piece.Replay.preferences = OrderedJson::parse(R"({"ints":{"Coins":30},"strings":{}})");
    piece.Turning = {{30, std::vector<std::uint8_t>(256, 255)}, {60, std::vector<std::uint8_t>(256, 7)}};
    // One radius differs from its neighbours, so a shifted or repeated byte shows up in the
    // comparison.
    piece.Turning[1].radii[9] = 0;
    // The second half rises by 1e-7 a step, about three times the gap between floats near 0.3. Six
    // decimals would make neighbours equal, and the bit comparison would catch it.
    for (int k = 0; k < 256; ++k) piece.Target.push_back(k < 128 ? 1.0f - 0.7f / 3.0f : 0.3f + 1e-7f * k);
    return piece;
}

// Floats are compared by their bits because == takes 0.0 and -0.0 as equal and a NaN as unequal to
// itself. An empty vector may have a null data(), which memcpy must not be given even for zero
// bytes.
std::vector<std::uint32_t> Bits(const std::vector<float>& values) {
    std::vector<std::uint32_t> bits(values.size());
    if (!values.empty()) std::memcpy(bits.data(), values.data(), values.size() * sizeof(float));
    return bits;
}

// Collects the text of each message logged while it lives, with the echo to stderr off. The
// handler holds this object's address, so the object must not be copied or moved; the destructor
// unsubscribes before `lines` goes away. It turns the echo back on whatever it was before.
struct LogLines {
    LogLines() {
        Debug::SetEchoToStderr(false);
        token = Debug::LogMessageReceived().Subscribe(
            [this](const std::string& text, const std::string&, LogType) { lines.push_back(text); });
    }
    ~LogLines() {
        Debug::LogMessageReceived().Unsubscribe(token);
        Debug::SetEchoToStderr(true);
    }
    std::vector<std::string> lines;
    int token = 0;
};

TEST(ShelfFile, APieceReadBackIsThePieceWrittenBitForBit) {
    const Piece written = SamplePiece(4, 2, 71.0f);
    // The round trip stays in memory, so this test needs no data folder.
    auto read = PieceFile::Parse(PieceFile::Serialize(written));
    ASSERT_TRUE(read.ok()) << read.error();
    const Piece& piece = read.value();
    EXPECT_EQ(piece.LevelNumber, 4);
    EXPECT_EQ(piece.Stars, 2);
    EXPECT_EQ(piece.Percentage, 71.0f);
    EXPECT_EQ(Bits(piece.Profile), Bits(written.Profile));
    EXPECT_EQ(piece.Polish, written.Polish);
    EXPECT_EQ(piece.Paint, written.Paint);
    EXPECT_EQ(Bits(piece.Replay.frameTimes), Bits(written.Replay.frameTimes));
    EXPECT_EQ(piece.Replay.ScriptEvents(), written.Replay.ScriptEvents());
    EXPECT_EQ(piece.Replay.preferences, written.Replay.preferences);
    EXPECT_EQ(piece.Replay.screenWidth, 540);
    EXPECT_EQ(piece.Replay.screenHeight, 960);
    // Fatal, because the next lines index the second step.
    ASSERT_EQ(piece.Turning.size(), 2u);
    EXPECT_EQ(piece.Turning[1].frame, 60);
    EXPECT_EQ(piece.Turning[1].radii, written.Turning[1].radii);
    EXPECT_EQ(Bits(piece.Target), Bits(written.Target)) << "the target the piece was scored against";
}

// A piece kept before pieces kept their target still reads, without one.
TEST(ShelfFile, APieceWithoutItsTargetReadsWithNone) {
    Piece written = SamplePiece(2, 1, 72.0f);
    written.Target.clear();
    const std::string text = PieceFile::Serialize(written);
    // An absent target leaves out the key altogether, which gives the same form as a piece that
    // never had one.
    EXPECT_EQ(text.find("\"Target\""), std::string::npos);
    auto read = PieceFile::Parse(text);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value().Target.empty());
}

TEST(ShelfFile, ASteadyFrameRateIsOneRunOfFrameTimes) {
    Piece piece = SamplePiece(1, 3, 95.0f);
    // Equal neighbours are stored as one [time, count] pair, so 5000 frames take one entry. The
    // expected number is the float 1/60 widened to double, which is why it has more digits than a
    // float needs.
    piece.Replay.frameTimes.assign(5000, 1.0f / 60.0f);
    piece.Replay.events.clear();
    const std::string text = PieceFile::Serialize(piece);
    EXPECT_NE(text.find("\"FrameTimes\":[[0.01666666753590107,5000]]"), std::string::npos) << text.substr(0, 200);
    auto read = PieceFile::Parse(text);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().Replay.frames(), 5000);
}

TEST(ShelfFile, BrokenTextIsRefusedSayingWhy) {
    const std::string good = PieceFile::Serialize(SamplePiece(1, 3, 90.0f));
    // Each case changes a fresh copy of the good text, at the first match. If the format changes
    // and `from` is no longer found, std::string::replace throws, so a case can't pass with
    // unchanged text.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each case breaks one rule and names a part of the expected message. A radius of 1.5 is above
    // the full 1.0, and 256 doesn't fit a byte of polish. Turning frames must rise, so 20 after 30
    // is refused, and "0g" is not hex. An extra number at the front gives the target 257 values
    // instead of 256.
    struct Case {
        std::string text;
        std::string says;
    } cases[] = {
        {"", "empty"},
        {"[1,2]", "instead of a piece"},
        {good.substr(0, good.size() / 2), ""},
        {replace("\"Stars\":3", "\"Stars\":7"), "Stars"},
        {replace("\"Profile\":[1.0", "\"Profile\":[1.5"), "radius"},
        {replace("\"Polish\":[0", "\"Polish\":[256"), "Polish"},
        {replace("\"#e63946\"", "\"red\""), "colour"},
        {replace("\"Version\":1", "\"Version\":0"), "Version"},
        {replace("\"Screen\":[540,960]", "\"Screen\":[540]"), "Screen"},
        {replace("[60,\"07", "[20,\"07"), "Turning"},
        {replace("[60,\"07", "[60,\"0g"), "Turning"},
        {replace("\"Target\":[", "\"Target\":[0.5,"), "Target"},
        {replace("\"Target\":[", "\"Target\":[-0.5,"), "Target"},
        {replace("\"Target\":[", "\"Target\":{\"a\":["), ""},
    };
    for (const Case& c : cases) {
        auto read = PieceFile::Parse(c.text);
        ASSERT_FALSE(read.ok()) << c.text.substr(0, 80);
        EXPECT_NE(read.error().find(c.says), std::string::npos) << read.error();
        // A broken file is moved aside but a later version's is left in place, so the two errors
        // must not be confused. Version 0 is the closest case: wrong, but not later.
        EXPECT_FALSE(PieceFile::IsLaterVersion(read.error())) << read.error();
    }
}

TEST(Shelf, ABrokenFileIsKeptAsideAndTheRestOfTheShelfShows) {
    TempDataDir dir;
    ASSERT_EQ(Shelf::OfferPiece(SamplePiece(1, 3, 92.0f)), Shelf::Offer::Kept);
    ASSERT_EQ(Shelf::OfferPiece(SamplePiece(3, 1, 55.0f)), Shelf::Offer::Kept);
    // The text stops inside a key, as a half-finished write would leave it. Level 2 lies between
    // the two good pieces, so level 3 appears only if reading goes on past the failure.
    ASSERT_TRUE(Storage::WriteAllText(Shelf::FilePath(2), "{\"Version\":1,\"LevelNumber\":2,\"Sta").ok());
    // Starts after the setup, so the single line counted below comes from LoadAll.
    LogLines log;
    const std::vector<Piece> pieces = Shelf::LoadAll(kLevels);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].LevelNumber, 1);
    EXPECT_EQ(pieces[1].LevelNumber, 3);
    EXPECT_FALSE(Storage::FileExists(Shelf::FilePath(2)));
    auto kept = Storage::ReadAllText(Shelf::FilePath(2) + ".corrupt");
    ASSERT_TRUE(kept.ok()) << "the broken file was not kept aside";
    // The file set aside keeps its bytes, so whatever it held can still be looked at.
    EXPECT_EQ(kept.value(), "{\"Version\":1,\"LevelNumber\":2,\"Sta");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("level_2.json does not parse"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("level_2.json.corrupt"), std::string::npos) << log.lines[0];
    // The level's next piece takes the free place.
    EXPECT_EQ(Shelf::OfferPiece(SamplePiece(2, 2, 70.0f)), Shelf::Offer::Kept);
    // Levels 1, 2 and 3: the ".corrupt" file still in the folder does not count as a piece.
    EXPECT_EQ(Shelf::LoadAll(kLevels).size(), 3u);
}

TEST(Shelf, AFileUnderAnotherLevelsNameIsKeptAside) {
    TempDataDir dir;
    // The text is a valid piece, so parsing succeeds; it is refused because it says level 6 under
    // level 5's name.
    ASSERT_TRUE(Storage::WriteAllText(Shelf::FilePath(5), PieceFile::Serialize(SamplePiece(6, 3, 99.0f))).ok());
    LogLines log;
    EXPECT_TRUE(Shelf::LoadAll(kLevels).empty());
    EXPECT_TRUE(Storage::FileExists(Shelf::FilePath(5) + ".corrupt"));
}

TEST(Shelf, TheBestAttemptOfALevelIsKept) {
    // The rows run in order on one shelf, each offered against what the earlier rows left. Stars
    // are compared first and the percentage only breaks a tie: 1 star at 99% loses to 2 at 70%,
    // then 2 at 75% replaces it. An equal attempt does not replace.
    struct Case {
        int stars;
        float percentage;
        Shelf::Offer offer;
        int keptStars;
        float keptPercentage;
    } cases[] = {
        {2, 70.0f, Shelf::Offer::Kept, 2, 70.0f},
        {1, 99.0f, Shelf::Offer::NotBetter, 2, 70.0f},      // fewer stars, though a higher percentage
        {2, 70.0f, Shelf::Offer::NotBetter, 2, 70.0f},      // no better
        {2, 69.0f, Shelf::Offer::NotBetter, 2, 70.0f},
        {2, 75.0f, Shelf::Offer::Replaced, 2, 75.0f},       // same stars, higher percentage
        {3, 80.0f, Shelf::Offer::Replaced, 3, 80.0f},
    };
    // Made outside the loop, since a new folder for each row would make every offer the first.
    TempDataDir dir;
    for (const Case& c : cases) {
        Piece piece = SamplePiece(7, c.stars, c.percentage);
        // Marks the attempt inside the profile as well, so a kept piece that mixed new stars with
        // an old shape would fail. Both sides compute percentage / 100 in the same way, so exact
        // equality holds.
        piece.Profile[10] = c.percentage / 100.0f;  // which attempt is on the shelf
        EXPECT_EQ(Shelf::OfferPiece(piece), c.offer) << c.stars << " stars, " << c.percentage << "%";
        auto kept = Shelf::Load(7);
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->Stars, c.keptStars);
        EXPECT_EQ(kept->Percentage, c.keptPercentage);
        EXPECT_EQ(kept->Profile[10], c.keptPercentage / 100.0f);
    }
}

TEST(Shelf, ALaterVersionsFileIsLeftAsItIsAndNotWrittenOver) {
    TempDataDir dir;
    std::string later = PieceFile::Serialize(SamplePiece(1, 1, 50.0f));
    // 11 is the length of "Version":1 with its quotes, so only the digit changes.
    later.replace(later.find("\"Version\":1"), 11, "\"Version\":9");
    ASSERT_TRUE(Storage::WriteAllText(Shelf::FilePath(1), later).ok());
    LogLines log;
    EXPECT_TRUE(Shelf::LoadAll(kLevels).empty());
    // On stars and percentage this piece would win against the 1 star at 50%, so only the file's
    // version can stop it.
    EXPECT_EQ(Shelf::OfferPiece(SamplePiece(1, 3, 99.0f)), Shelf::Offer::Failed);
    auto text = Storage::ReadAllText(Shelf::FilePath(1));
    ASSERT_TRUE(text.ok());
    EXPECT_EQ(text.value(), later);
    EXPECT_FALSE(Storage::FileExists(Shelf::FilePath(1) + ".corrupt"));
}

// Only a level's own name is its piece, and only for a level of the list;
// other names are said once and left as they are.
TEST(Shelf, OnlyALevelsOwnNameIsItsPieceAndOtherNamesAreLeftAlone) {
    TempDataDir dir;
    ASSERT_EQ(Shelf::OfferPiece(SamplePiece(1, 3, 92.0f)), Shelf::Offer::Kept);
    // Each file holds a valid piece, and where the name contains a number the piece has that
    // level. So the name or the level list must be what keeps it off the shelf, not the contents.
    const struct {
        const char* name;
        int level;
    } others[] = {{"level_01.json", 1}, {"level_001.json", 1}, {"level_-1.json", -1},
                  {"level_2147483647.json", 2147483647}, {"level_9.json", 9}, {"level_x.json", 1}};
    for (const auto& other : others)
        ASSERT_TRUE(Storage::WriteAllText(Shelf::Folder() + "/" + other.name,
                                          PieceFile::Serialize(SamplePiece(other.level, 2, 80.0f)))
                        .ok());
    LogLines log;
    const std::vector<Piece> pieces = Shelf::LoadAll(kLevels);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].LevelNumber, 1);
    EXPECT_EQ(pieces[0].Stars, 3);
    EXPECT_EQ(log.lines.size(), std::size(others));
    for (const auto& other : others) {
        int said = 0;
        // Adds 1 for each line that starts with this name. The space after it keeps a longer name
        // with the same beginning from matching.
        for (const std::string& line : log.lines) said += line.find(std::string("Shelf/") + other.name + " ") == 0;
        EXPECT_EQ(said, 1) << other.name;
        EXPECT_TRUE(Storage::FileExists(Shelf::Folder() + "/" + other.name)) << other.name << " was moved";
        EXPECT_FALSE(Storage::FileExists(Shelf::Folder() + "/" + other.name + ".corrupt")) << other.name;
    }
    // Said once a run: the next visit to the shelf shows the same and says nothing.
    EXPECT_EQ(Shelf::LoadAll(kLevels).size(), 1u);
    // The count is still six after the second LoadAll, one line for each name.
    EXPECT_EQ(log.lines.size(), std::size(others));
    // A longer list shows level 9's piece.
    std::set<int> longer = kLevels;
    // Having been reported before does not bar a file: level 9 shows once the list has it, beside
    // level 1.
    longer.insert(9);
    EXPECT_EQ(Shelf::LoadAll(longer).size(), 2u);
}

// A replay's frames are spread out when read: a file may claim no more of
// them than a piece keeps, however few bytes the claim takes.
TEST(ShelfFile, AReplayClaimsNoMoreFramesThanAPieceKeeps) {
    Piece piece = SamplePiece(1, 3, 95.0f);
    piece.Replay.events.clear();
    // Exactly the limit, in equal times that fit in one short pair. It must parse, so the limit
    // itself is allowed.
    piece.Replay.frameTimes.assign(static_cast<std::size_t>(PieceFile::kMaxReplayFrames), 1.0f / 60.0f);
    const std::string longest = PieceFile::Serialize(piece);
    auto read = PieceFile::Parse(longest);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value().Replay.frames(), PieceFile::kMaxReplayFrames);
    for (const std::string& claim : {std::to_string(PieceFile::kMaxReplayFrames + 1), std::string("10000000")}) {
        std::string text = longest;
        // The comma and closing brackets tie the match to the count at the end of the run, so the
        // same digits elsewhere are not changed.
        const std::string from = "," + std::to_string(PieceFile::kMaxReplayFrames) + "]]";
        text.replace(text.find(from), from.size(), "," + claim + "]]");
        auto refused = PieceFile::Parse(text);
        ASSERT_FALSE(refused.ok()) << claim;
        EXPECT_NE(refused.error().find("longer than"), std::string::npos) << refused.error();
    }
}

// Every piece the shelf writes it reads back: one whose replay would make the
// file too large (the preferences it keeps are large) goes on the shelf
// without the replay, saying so.
TEST(Shelf, APieceTooLargeWithItsReplayIsKeptWithoutIt) {
    TempDataDir dir;
    Piece piece = SamplePiece(2, 3, 93.0f);
    piece.Replay.preferences = OrderedJson::object();
    // This string alone is as long as the largest file, so its quotes and the rest of the piece
    // take the text over the limit.
    piece.Replay.preferences["TextsJson"] = std::string(PieceFile::kMaxFileBytes, 'x');
    LogLines log;
    ASSERT_EQ(Shelf::OfferPiece(piece), Shelf::Offer::Kept);
    auto text = Storage::ReadAllText(Shelf::FilePath(2));
    ASSERT_TRUE(text.ok()) << text.error();
    EXPECT_LE(text.value().size(), PieceFile::kMaxFileBytes);
    auto kept = Shelf::Load(2);
    ASSERT_TRUE(kept) << "the shelf cannot read back what it wrote";
    // The whole replay goes, not just the large preferences; the shape and the turning steps
    // checked below stay.
    EXPECT_TRUE(kept->Replay.empty());
    EXPECT_EQ(kept->Stars, 3);
    EXPECT_EQ(Bits(kept->Profile), Bits(piece.Profile));
    EXPECT_EQ(kept->Turning.size(), piece.Turning.size());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("without it"), std::string::npos) << log.lines[0];
    EXPECT_EQ(Shelf::LoadAll(kLevels).size(), 1u);
}


// A run whose data folder is not its own (another instance holds the lock,
// or the lock is unusable) says why once when it claims the folder; the
// saves it then skips, of every kind, are expected and log no error.
TEST(Shelf, ARunThatSavesNothingByDesignLogsNoErrorForTheSavesItSkips) {
    for (const char* why : {"another instance", "a folder at the lock's name"}) {
        SCOPED_TRACE(why);
        TempDataDir dir;
        const std::string lock = dir.File(Storage::kLockFileName);
        // Stays -1 in the folder case, where there is no descriptor to close at the end.
        int held = -1;
        if (std::string(why) == "another instance") {
            // An flock lock belongs to one opening of the file, so a second opening conflicts even
            // within this process and can stand for another instance. LOCK_NB makes the call fail
            // at once instead of waiting.
            held = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        } else {
            // A directory can't be opened for writing, so no lock can be taken at that name.
            std::filesystem::create_directory(lock);
        }
        // Comes before the handler is added, so what the claim itself logs is not among the
        // collected errors.
        ASSERT_FALSE(Storage::ClaimDataFolder().ok());
        std::vector<std::string> errors;
        Debug::SetEchoToStderr(false);
        // The handler refers to the local `errors`, so no ASSERT may come before Unsubscribe: it
        // would return early and leave the handler pointing at a dead vector.
        int token = Debug::LogMessageReceived().Subscribe(
            [&errors](const std::string& text, const std::string&, LogType t) {
                if (t == LogType::Error) errors.push_back(text);
            });
        // Three kinds of save follow: preferences, level data and a shelf piece. The last two
        // report failure to the caller, and none may log an error.
        PlayerPrefs::SetInt("CoinCount", 30);
        auto level = std::make_shared<LevelData>();
        level->LevelNumber = 1;
        EXPECT_FALSE(SaveLoadManager::SaveData({level}).ok());
        EXPECT_EQ(Shelf::OfferPiece(SamplePiece(1, 3, 92.0f)), Shelf::Offer::Failed);
        Debug::LogMessageReceived().Unsubscribe(token);
        Debug::SetEchoToStderr(true);
        for (const std::string& error : errors) ADD_FAILURE() << error;
        EXPECT_FALSE(std::filesystem::exists(dir.File(PlayerPrefs::kFileName)));
        // Closing the descriptor also releases the lock.
        if (held >= 0) ::close(held);
    }
}

}  // namespace

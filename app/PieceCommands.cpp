/*
 * Runs the two shelf commands as a line of checks that ends at the first failure: exit code 2 for
 * a request that cannot be served, 1 for a failure while working, kReplayDiffers for a mismatch.
 * Exporting loads a piece and writes it to the path asked for. Replaying plays the piece's
 * recorded input, frame times and preferences through a headless World in a scratch data folder,
 * reads the wood back from the carving controller and compares it with the stored piece.
 */
#include "app/PieceCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/DumpFile.h"
#include "app/OwnFiles.h"
#include "carving/WoodCuttingController.h"
#include "engine/core/Dump.h"
#include "engine/core/InputScript.h"
#include "engine/core/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "level/MatchPercentage.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"
#include "showcase/PieceExport.h"
#include "showcase/PieceRecorder.h"
#include "showcase/Shelf.h"

namespace fs = std::filesystem;

namespace {

int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "spindle: %s\n", message.c_str());
    return code;
}

std::string NoPiece(int level) {
    return "there is no piece of level " + std::to_string(level) + " on the shelf in " + Shelf::Folder() +
           " (pass the level to put one there)";
}

// The first cell whose value differs in any bit, or -1 when all are the same.
template <class T>
int FirstDifference(const std::vector<T>& a, const std::vector<T>& b) {
    // Lists of different length report cell 0, so they are not mistaken for equal. Bytes are
    // compared, so 0.0 and -0.0 differ while two NaNs with the same bits are equal.
    if (a.size() != b.size()) return 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(T)) != 0) return static_cast<int>(i);
    return -1;
}

// The first step of two time-lapses that differs in its frame or radii, or
// -1 when they are the same; a missing step counts as differing.
int FirstStepDifference(const std::vector<TurningStep>& a, const std::vector<TurningStep>& b) {
    // Running to the longer length makes an extra step count: with 5 steps against 7 that
    // otherwise agree, the answer is 5. The range checks come first so neither list is read past
    // its end.
    for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i)
        if (i >= a.size() || i >= b.size() || a[i].frame != b[i].frame || a[i].radii != b[i].radii)
            return static_cast<int>(i);
    return -1;
}

std::string PercentText(float percentage) {
    char text[32];
    // Nine significant digits are enough to tell any two different floats apart, so a score that
    // differs only in its last bit still shows here.
    std::snprintf(text, sizeof text, "%.9g %%", static_cast<double>(percentage));
    return text;
}

// A data folder of the run's own, so the replay's level end (progress, coins,
// the shelf) never touches the player's files; removed when done, or by the
// next start if the run is killed.
class ScratchFolder {
public:
    // Remembers the current data folder before anything changes it; the caller does the switch
    // itself. On failure path() stays empty, which the caller has to test.
    ScratchFolder() : home_(Storage::PersistentDataPath()) {
        if (auto made = Storage::MakeScratchFolder()) path_ = made.value();
    }
    ~ScratchFolder() {
        // The path goes back before the reload, so that the preferences come from the player's
        // folder again, and the scratch folder is removed once Storage no longer points at it.
        Storage::SetPersistentDataPath(home_);
        PlayerPrefs::Reload();
        if (!path_.empty()) Storage::RemoveScratchFolder(path_);
    }
    const std::string& path() const { return path_; }

private:
    std::string home_;
    std::string path_;
};

}  // namespace

int ExportPieceCommand(const CommandLine& cl) {
    const int level = *cl.exportPiece;
    if (auto format = PieceExport::FormatOf(cl.outPath); !format) return Fail(2, "--out: " + format.error());
    // The .mtl name beside the output is checked too, whatever the format: for "bowl.obj" both
    // "bowl.obj" and "bowl.mtl" have to be usable before the piece is even loaded.
    std::string mtl = fs::path(cl.outPath).replace_extension(".mtl").string();
    for (const std::string& output : {cl.outPath, mtl}) {
        if (std::string problem = OwnFileProblem(output); !problem.empty()) return Fail(2, problem);
        if (Status usable = Storage::CheckOutput(output); !usable) return Fail(2, "--out: " + usable.error());
    }
    std::optional<Piece> piece = Shelf::Load(level);
    if (!piece) return Fail(2, NoPiece(level));
    if (Status written = PieceExport::Write(*piece, cl.outPath, {cl.lengthMm, SolidOptions{}.segments},
                                            PieceExport::Destination::NamedByPlayer);
        !written)
        return Fail(1, "cannot export level " + std::to_string(level) + "'s piece: " + written.error());
    std::printf("spindle: level %d's piece written to %s (%g mm long)\n", level, cl.outPath.c_str(),
                static_cast<double>(cl.lengthMm));
    return 0;
}

int ReplayPieceCommand(const CommandLine& cl) {
    const int level = *cl.replayPiece;
    // The player's shelf stays as it is, a file the run cannot use included.
    Result<Piece> loaded = Shelf::LoadAsItIs(level);
    if (!loaded) {
        if (!Storage::FileExists(Shelf::FilePath(level))) return Fail(2, NoPiece(level));
        return Fail(2, "level " + std::to_string(level) + "'s piece cannot be replayed: " + loaded.error() +
                           "; the file is left as it is");
    }
    std::optional<Piece> piece = std::move(loaded).value();
    if (piece->Replay.empty()) return Fail(2, "level " + std::to_string(level) + "'s piece keeps no replay");
    // The recorded events are turned into text and parsed, so the backend plays them as an
    // ordinary input script. Bad events stop the run here, before any folder is made.
    auto script = InputScript::Parse(piece->Replay.ScriptEvents().dump());
    if (!script) return Fail(2, "level " + std::to_string(level) + "'s replay: " + script.error());

    // Declared before the World and so destroyed after it: the World is torn down while the data
    // path still points at the scratch folder, and the early returns below restore the player's
    // path too.
    ScratchFolder scratch;
    if (scratch.path().empty()) return Fail(1, "cannot make a scratch data folder for the replay");
    Storage::SetPersistentDataPath(scratch.path());
    (void)Storage::ClaimDataFolder(GameSubfolders());
    // The recorded preferences are written first and reloaded before the World boots, so the game
    // starts from them and not from the player's current ones.
    if (Status s = Storage::WriteAllText(scratch.path() + "/" + PlayerPrefs::kFileName, piece->Replay.preferences.dump());
        !s)
        return Fail(1, "cannot set up the replay's preferences: " + s.error());
    PlayerPrefs::Reload();

    World world;
    world.SetScreenSize(piece->Replay.screenWidth, piece->Replay.screenHeight);
    RegisterGame(GameStart{level, false});
    if (std::string problem = CheckStart("SampleScene"); !problem.empty()) return Fail(2, problem);
    HeadlessBackend backend(world);
    backend.SetScript(std::move(script).value());
    world.Boot("SampleScene", PreludeFor("SampleScene"));
    // The recorded durations are played one by one, since a fixed step could move the simulation
    // differently. A quit request ends the run early, and the comparison then uses the wood as it
    // stands.
    for (float dt : piece->Replay.frameTimes) {
        if (world.quitRequested) break;
        world.RunFrame(dt);
    }
    const WoodCuttingController* controller = WoodCuttingController::Instance();
    if (!controller) return Fail(1, "the replay's game scene has no carving controller");
    // Stars and percentage are passed in from the stored piece, so they prove nothing about the
    // replay; the score is worked out separately below.
    const Piece made = PieceRecorder::PieceOf(*controller, level, piece->Stars, piece->Percentage);
    const int profile = FirstDifference(made.Profile, piece->Profile);
    const int polish = FirstDifference(made.Polish, piece->Polish);
    const int paint = FirstDifference(made.Paint, piece->Paint);
    const bool sameWood = profile < 0 && polish < 0 && paint < 0;
    // The score the complete panel gives this wood, and the time-lapse the
    // replay's own recorder took, against what the piece says.
    const float percentage = static_cast<float>(MatchPercentage::FromShare(controller->CalculateEasierPercentage()));
    const int stars = MatchPercentage::StarsFor(percentage);
    const bool sameScore = stars == piece->Stars && std::memcmp(&percentage, &piece->Percentage, sizeof(float)) == 0;
    const PieceRecorder* recorder = FindObjectOfType<PieceRecorder>();
    // A missing recorder counts as a difference at step 0, so it cannot pass as a match.
    const int turning = recorder ? FirstStepDifference(recorder->turning(), piece->Turning) : 0;
    const bool same = sameWood && sameScore && turning < 0;

    // Written before the verdicts, so a replay that differs still leaves its dump with the first
    // differing cells; -1 there means no difference.
    if (!cl.dumpPath.empty()) {
        OrderedJson dump = Dump::Snapshot(world);
        OrderedJson replay = OrderedJson::object();
        replay["level"] = level;
        replay["frames"] = piece->Replay.frames();
        replay["events"] = piece->Replay.events.size();
        replay["sameWood"] = sameWood;
        replay["sameScore"] = sameScore;
        replay["sameTimeLapse"] = turning < 0;
        replay["stars"] = stars;
        replay["percentage"] = percentage;
        replay["firstDifferentTimeLapseStep"] = turning;
        replay["firstDifferentProfileCell"] = profile;
        replay["firstDifferentPolishCell"] = polish;
        replay["firstDifferentPaintCell"] = paint;
        dump["replay"] = std::move(replay);
        if (Status s = WriteDumpFile(dump, cl.dumpPath); !s)
            return Fail(1, "cannot write the dump: " + s.error());
    }
    const std::string replayOf = "the replay of level " + std::to_string(level);
    // A piece keeps the target it was turned against: when the level's shape
    // has changed since (the level list was reordered, say), its replay is
    // played against another shape and cannot match; say so.
    if (!piece->Target.empty() && piece->Target != controller->targetRadii())
        return Fail(kReplayDiffers, "level " + std::to_string(level) +
                                        "'s shape has changed since this piece was turned, so its replay cannot "
                                        "make the same wood");
    // One cell is named, looking at profile, then polish, then paint: results of -1, 12 and 3
    // report cell 12.
    if (!sameWood)
        return Fail(kReplayDiffers, replayOf + " made different wood (first cell: " +
                                        std::to_string(profile >= 0 ? profile : polish >= 0 ? polish : paint) + ")");
    if (!sameScore)
        return Fail(kReplayDiffers, replayOf + " scores " + std::to_string(stars) + " stars and " +
                                        std::to_string(static_cast<int>(percentage)) + " %, but the piece says " +
                                        std::to_string(piece->Stars) + " stars and " + PercentText(piece->Percentage));
    if (!same)
        return Fail(kReplayDiffers, replayOf + " made a different time-lapse (first step: " + std::to_string(turning) + ")");
    std::printf("spindle: the replay of level %d made the same wood, bit for bit, score and time-lapse, in %lld frames\n",
                level, piece->Replay.frames());
    return world.exitCode;
}

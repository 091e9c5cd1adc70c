// A passed level puts its piece on the shelf: the wood as the level left it,
// the stars and percentage of the complete panel, and the input that made it.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/log.h"
#include "platform/storage.h"
#include "showcase/Shelf.h"
#include "tests/engine_core/TempDir.h"
#include "tests/showcase/PlayedPiece.h"

namespace {

TEST(PieceRecorder, APassedLevelPutsItsPieceOnTheShelf) {
    TempDataDir dir;
    const PlayedPiece run = PlayScript("tests/replays/level1_pass.json");
    ASSERT_TRUE(run.played);
    auto piece = Shelf::Load(1);
    ASSERT_TRUE(piece) << "no piece on the shelf after passing level 1";
    EXPECT_EQ(piece->Stars, 3);
    EXPECT_GT(piece->Percentage, 90.0f);
    EXPECT_EQ(piece->Profile, run.wood);
    // The input up to the end of the level, which comes before the panel's end.
    EXPECT_GT(piece->Replay.frames(), 1100);
    EXPECT_LE(piece->Replay.frames(), run.recordedFrames);
    EXPECT_EQ(piece->Replay.screenWidth, 540);
    EXPECT_EQ(piece->Replay.screenHeight, 960);
    EXPECT_GT(piece->Replay.events.size(), 1000u);
    // The time-lapse ends on the finished wood.
    ASSERT_GT(piece->Turning.size(), 10u);
    EXPECT_LE(piece->Turning.back().frame, piece->Replay.frames());
    EXPECT_EQ(piece->Turning.front().frame, PieceRecorder::kTurningStepFrames);
    for (std::size_t k = 0; k < run.wood.size(); ++k)
        EXPECT_EQ(piece->Turning.back().radii[k], std::lround(run.wood[k] * 255.0f)) << "cell " << k;
}

// The surface rows run from the log's right end; the piece keeps its cells
// from the left end, as the profile does.
TEST(PieceRecorder, ThePieceKeepsPolishAndPaintInCellOrder) {
    HeadlessApp app;
    auto* controller = GameObject::Create("Wood")->AddComponent<WoodCuttingController>();
    controller->_WoodStrengthSize = 8;
    Debug::SetEchoToStderr(false);  // no log mesh here, which it says
    controller->EnsureStartedUp();
    Debug::SetEchoToStderr(true);
    controller->polishTexture()->SetPixel(7, 0, {1, 1, 1, 0.6f});  // over cell 0
    controller->paintTexture()->SetPixel(0, 0, {1, 0, 0, 1});      // over cell 7
    const Piece piece = PieceRecorder::PieceOf(*controller, 2, 1, 40.0f);
    ASSERT_EQ(piece.Profile.size(), 8u);
    EXPECT_EQ(piece.Polish, (std::vector<std::uint8_t>{153, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(piece.Paint[7], (PaintColor{255, 0, 0}));
    EXPECT_EQ(piece.Paint[0], (PaintColor{0, 0, 0}));
    EXPECT_EQ(piece.LevelNumber, 2);
}

TEST(PieceRecorder, AFailedLevelLeavesTheShelfAsItWas) {
    TempDataDir dir;
    // Every stage's Next without a cut: the level ends unmatched.
    const std::string script = dir.File("uncut.json");
    ASSERT_TRUE(Storage::WriteAllText(script, R"([{"frame":3,"tap":"Canvas/SafeArea/Carve/Next"},
        {"frame":23,"tap":"Canvas/SafeArea/Smooth/Next"},{"frame":43,"tap":"Canvas/SafeArea/Polish/Next"},
        {"frame":63,"tap":"Canvas/SafeArea/Paint/Next"},{"frame":400,"key":"A"}])").ok());
    const PlayedPiece run = PlayScript(script);
    ASSERT_TRUE(run.played);
    EXPECT_EQ(run.recordedFrames, 63) << "the recording does not end with the level";
    EXPECT_TRUE(Shelf::LoadAll({1, 2, 3}).empty());
}

// A play longer than a piece's replay keeps its wood and time-lapse, and
// the shelf reads the piece back.
TEST(PieceRecorder, APlayLongerThanAReplayKeepsItsPieceWithoutOne) {
    TempDataDir dir;
    HeadlessApp app;
    AndroidManager::ResetForTesting();
    RegisterGame(GameStart{});
    auto script = InputScript::Load("tests/replays/level1_pass.json");
    ASSERT_TRUE(script.ok()) << script.error();
    const long long frames = script.value().LastFrame() + 1;
    app.backend().SetScript(std::move(script).value());
    ASSERT_TRUE(app.world().Boot("SampleScene", PreludeFor("SampleScene")));
    auto* recorder = FindObjectOfType<PieceRecorder>();
    ASSERT_NE(recorder, nullptr);
    recorder->maxReplayFrames = 600;
    Debug::SetEchoToStderr(false);
    app.StepFrames(static_cast<int>(frames));
    Debug::SetEchoToStderr(true);
    auto piece = Shelf::Load(1);
    ASSERT_TRUE(piece) << "no piece on the shelf after passing level 1";
    EXPECT_EQ(piece->Stars, 3);
    EXPECT_TRUE(piece->Replay.empty());
    ASSERT_GT(piece->Turning.size(), 10u);
    EXPECT_GT(piece->Turning.back().frame, 600);
    EXPECT_EQ(piece->Profile, WoodCuttingController::Instance()->woodStrengths());
}

}  // namespace

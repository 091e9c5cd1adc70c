// The Shelf screen, headless at 540 x 960: pieces on shelves a page at a
// time, a tap shows one large, Export writes its STL and OBJ into exports/,
// the time-lapse runs four times as fast at 4x, Back goes to the shelf and
// then to the main menu; the main menu's Shelf button leads here.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"
#include "level/DeviationBand.h"
#include "showcase/PieceExport.h"
#include "showcase/PieceView.h"
#include "showcase/Shelf.h"
#include "showcase/ShelfManager.h"
#include "tests/engine_core/TempDir.h"
#include "tests/showcase/TurnedPiece.h"

namespace {

class ShelfScene : public ::testing::Test {
protected:
    void Open(int pieces) {
        for (int level = 1; level <= pieces; ++level) Shelf::OfferPiece(TurnedPiece(level, 1 + level % 3));
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        ASSERT_TRUE(app.world().Boot("Shelf", PreludeFor("Shelf")));
        app.StepFrames(3);
        shelf = FindObjectOfType<ShelfManager>();
        ASSERT_NE(shelf, nullptr);
    }
    bool Shown(const std::string& path) {
        GameObject* go = FindObjectByPath(path);
        return go && go->activeInHierarchy();
    }
    int ShownPieces() {
        int shown = 0;
        for (const auto& slot : shelf->_Slots) shown += slot.view && slot.view->gameObject()->activeInHierarchy();
        return shown;
    }

    TempDataDir dir;
    HeadlessApp app;
    ShelfManager* shelf = nullptr;
};

TEST_F(ShelfScene, AnEmptyShelfSaysHowToFillIt) {
    Open(0);
    EXPECT_TRUE(Shown("Canvas/SafeArea/ShelfScreen/Empty"));
    EXPECT_EQ(ShownPieces(), 0);
    // The empty places take no taps.
    (void)app.Tap("Canvas/SafeArea/ShelfScreen/Grid/Piece1");
    app.StepFrames(1);
    EXPECT_EQ(shelf->openLevel(), 0);
}

TEST_F(ShelfScene, PiecesStandSixToAPageInLevelOrder) {
    Open(8);
    EXPECT_FALSE(Shown("Canvas/SafeArea/ShelfScreen/Empty"));
    EXPECT_EQ(shelf->pageCount(), 2);
    EXPECT_EQ(ShownPieces(), 6);
    EXPECT_FALSE(Shown("Canvas/SafeArea/ShelfScreen/PreviousPage"));
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/ShelfScreen/NextPage"));
    app.StepFrames(2);
    EXPECT_EQ(shelf->page(), 1);
    EXPECT_EQ(ShownPieces(), 2);
    EXPECT_FALSE(Shown("Canvas/SafeArea/ShelfScreen/NextPage"));
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/ShelfScreen/Grid/Piece2"));
    app.StepFrames(2);
    EXPECT_EQ(shelf->openLevel(), 8);
    // Each small piece is drawn with its own wood: the groove shows.
    EXPECT_LT(shelf->_LargeView->shownRadii()[125], 0.5f);
}

TEST_F(ShelfScene, ExportWritesTheOpenPieceIntoTheExportsFolder) {
    Open(3);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/ShelfScreen/Grid/Piece2"));
    app.StepFrames(2);
    ASSERT_EQ(shelf->openLevel(), 2);
    EXPECT_TRUE(Shown("Canvas/SafeArea/LargeView/Controls/ExportButton"));
    EXPECT_EQ(ShownPieces(), 0) << "the shelf's pieces stay drawn behind the large one";
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/LargeView/Controls/ExportButton"));
    app.StepFrames(1);
    for (const char* name : {"level_2.stl", "level_2.obj", "level_2.mtl"})
        EXPECT_TRUE(Storage::FileExists(dir.File(std::string("exports/") + name))) << name;
    EXPECT_EQ(shelf->exported().size(), 2u);
    auto stl = Storage::ReadAllText(dir.File("exports/level_2.stl"));
    ASSERT_TRUE(stl.ok());
    EXPECT_EQ(stl.value().size(), 84u + 50u * 2 * 48 * 256);
}

// The message names where the two files went, by their full paths, so the
// player can find them; a data folder given relative is shown absolute.
TEST_F(ShelfScene, TheExportMessageNamesTheFullPathOfBothFiles) {
    const std::filesystem::path relative = std::filesystem::relative(dir.path());
    ASSERT_TRUE(relative.is_relative());
    Storage::SetPersistentDataPath(relative.string());
    Open(2);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/ShelfScreen/Grid/Piece2"));
    app.StepFrames(2);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/LargeView/Controls/ExportButton"));
    app.StepFrames(1);
    Text* status = FindObjectByPath("Canvas/SafeArea/LargeView/Status")->GetComponent<Text>();
    const std::string folder = (dir.path() / "exports").lexically_normal().string();
    EXPECT_EQ(status->text(), "Saved to " + folder + "/level_2.stl\n" + folder + "/level_2.obj");
    EXPECT_TRUE(Storage::FileExists(folder + "/level_2.obj"));
}

// The large view shows where the piece strays from the target it kept, in
// a band as long as the piece; a piece that kept no target shows none.
TEST_F(ShelfScene, TheLargeViewShowsWhereThePieceStraysFromItsTarget) {
    Piece piece = TurnedPiece(1, 2);
    piece.Target.assign(256, 0.6f);  // the groove (cells 100 to 149, radius 0.4) went too deep
    for (int k = 0; k < 20; ++k) piece.Target[static_cast<std::size_t>(k)] = 1.0f;
    Shelf::OfferPiece(piece);
    Open(2);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/ShelfScreen/Grid/Piece1"));
    app.StepFrames(2);
    ASSERT_NE(shelf->_LargeBand, nullptr);
    EXPECT_TRUE(Shown("Canvas/SafeArea/LargeView/PieceArea/DeviationBand"));
    EXPECT_TRUE(Shown("Canvas/SafeArea/LargeView/PieceArea/DeviationBand/Legend/TooThick/Label"));
    const auto& strays = shelf->_LargeBand->strays();
    ASSERT_EQ(strays.size(), 256u);
    using ProfileComparison::Stray;
    EXPECT_EQ(strays[10], Stray::Matches) << "uncut where the target keeps the full radius";
    EXPECT_EQ(strays[60], Stray::TooThick) << "uncut where the target asks for 0.6";
    EXPECT_EQ(strays[120], Stray::TooThin) << "the groove cut to 0.4";
    // As long as the piece is drawn, and under it.
    Transform* piece3d = shelf->_LargeView->transform();
    const float half = 1.5f * piece3d->localScale().x;
    const Vector3 left = Camera::main()->WorldToScreenPoint(piece3d->position() - Vector3{half, 0.0f, 0.0f});
    const Vector3 right = Camera::main()->WorldToScreenPoint(piece3d->position() + Vector3{half, 0.0f, 0.0f});
    const Rect drawn = RectTransform::Of(shelf->_LargeBand->transform())->screenRect();
    EXPECT_NEAR(drawn.width, right.x - left.x, 2.0f);
    EXPECT_NEAR(drawn.x, left.x, 2.0f);
    EXPECT_LT(drawn.yMax(), left.y) << "under the piece";
    // The time-lapse shows earlier wood: the band, which is the finished
    // piece's, waits until it ends.
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/LargeView/Controls/Replay4x"));
    app.StepFrames(2);
    EXPECT_FALSE(Shown("Canvas/SafeArea/LargeView/PieceArea/DeviationBand"));
    app.StepSeconds(3.0f);
    ASSERT_FALSE(shelf->replaying());
    EXPECT_TRUE(Shown("Canvas/SafeArea/LargeView/PieceArea/DeviationBand"));
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/BackButton"));
    app.StepFrames(2);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/ShelfScreen/Grid/Piece2"));
    app.StepFrames(2);
    EXPECT_EQ(shelf->openLevel(), 2);
    EXPECT_FALSE(Shown("Canvas/SafeArea/LargeView/PieceArea/DeviationBand")) << "a piece without its target";
}

TEST_F(ShelfScene, TheTimeLapseRunsFourTimesAsFastAt4x) {
    Open(1);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/ShelfScreen/Grid/Piece1"));
    app.StepFrames(2);
    // 10 seconds of play: 4x is over after 2.5 seconds, 1x is a quarter through.
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/LargeView/Controls/Replay4x"));
    app.StepFrames(1);
    EXPECT_TRUE(shelf->replaying());
    app.StepSeconds(1.5f);
    const float midway = shelf->_LargeView->shownRadii()[125];
    EXPECT_GT(midway, 0.5f) << "the groove is cut through at once";
    EXPECT_LT(midway, 1.0f) << "the time-lapse did not move on";
    app.StepSeconds(1.5f);
    EXPECT_FALSE(shelf->replaying());
    EXPECT_FLOAT_EQ(shelf->_LargeView->shownRadii()[125], 0.4f) << "the end shows the finished piece";
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/LargeView/Controls/Replay1x"));
    app.StepSeconds(3.0f);
    EXPECT_TRUE(shelf->replaying());
}

// A play that leaves the log uncut for its first 13 seconds: at 1x the
// time-lapse dwells on a still shape for a second at most, and a bar shows
// how far it has come.
TEST_F(ShelfScene, TheTimeLapseSkipsStillStretchesAndShowsItsProgress) {
    Piece piece = TurnedPiece(1, 3);
    piece.Replay.frameTimes.assign(1380, 1.0f / 60.0f);
    for (TurningStep& step : piece.Turning) step.frame += 780;
    piece.Turning.insert(piece.Turning.begin(), TurningStep{30, std::vector<std::uint8_t>(256, 255)});
    ASSERT_EQ(Shelf::OfferPiece(piece), Shelf::Offer::Kept);
    Open(0);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/ShelfScreen/Grid/Piece1"));
    app.StepFrames(2);
    const std::string bar = "Canvas/SafeArea/LargeView/PieceArea/ReplayProgress";
    EXPECT_FALSE(Shown(bar));
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/LargeView/Controls/Replay1x"));
    app.StepSeconds(2.0f);
    ASSERT_TRUE(shelf->replaying());
    EXPECT_LT(shelf->_LargeView->shownRadii()[125], 1.0f) << "the time-lapse still shows the uncut log";
    EXPECT_TRUE(Shown(bar));
    const double early = shelf->replayProgress();
    EXPECT_GT(early, 0.1);
    EXPECT_LT(early, 0.3);
    EXPECT_FLOAT_EQ(shelf->_ReplayProgress->fillAmount, static_cast<float>(early));
    app.StepSeconds(4.0f);
    EXPECT_GT(shelf->replayProgress(), early + 0.3);
    // The cut part takes its own pace: ten steps a second apart.
    app.StepSeconds(5.0f);
    EXPECT_FALSE(shelf->replaying());
    EXPECT_FALSE(Shown(bar));
    EXPECT_FLOAT_EQ(shelf->_LargeView->shownRadii()[125], 0.4f);
}

TEST_F(ShelfScene, BackGoesToTheShelfThenToTheMainMenu) {
    Open(2);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/ShelfScreen/Grid/Piece1"));
    app.StepFrames(2);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/BackButton"));
    app.StepFrames(2);
    EXPECT_EQ(shelf->openLevel(), 0);
    EXPECT_EQ(ShownPieces(), 2);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/BackButton"));
    app.StepSeconds(2.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/MainScreen/ShelfButton"));
    app.StepSeconds(2.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Shelf");
}

// The heights in pixels of the shelf's fixed-size controls at one window size.
std::vector<float> ControlHeights(int width, int height) {
    TempDataDir dir;
    Shelf::OfferPiece(TurnedPiece(1, 3));
    HeadlessApp app(1.0f / 60.0f, width, height);
    AndroidManager::ResetForTesting();
    RegisterGame(GameStart{});
    EXPECT_TRUE(app.world().Boot("Shelf", PreludeFor("Shelf")));
    app.StepFrames(3);
    std::vector<float> heights;
    for (const char* path : {"Canvas/SafeArea/BackButton", "Canvas/SafeArea/ShelfScreen/Title",
                             "Canvas/SafeArea/ShelfScreen/Page", "Canvas/SafeArea/ShelfScreen/Grid/Piece1/Rating/Stars/Star1"}) {
        GameObject* go = FindObjectByPath(path);
        EXPECT_NE(go, nullptr) << path;
        if (!go) continue;
        const Rect r = static_cast<RectTransform*>(go->transform())->screenRect();
        EXPECT_GE(r.x, -0.5f) << path;
        EXPECT_GE(r.y, -0.5f) << path;
        EXPECT_LE(r.xMax(), static_cast<float>(width) + 0.5f) << path;
        EXPECT_LE(r.yMax(), static_cast<float>(height) + 0.5f) << path;
        heights.push_back(r.height);
    }
    // The screen layer still covers the whole window.
    const Rect screen =
        static_cast<RectTransform*>(FindObjectByPath("Canvas/SafeArea/ShelfScreen")->transform())->screenRect();
    EXPECT_NEAR(screen.x, 0.0f, 0.5f);
    EXPECT_NEAR(screen.y, 0.0f, 0.5f);
    EXPECT_NEAR(screen.width, static_cast<float>(width), 0.5f);
    EXPECT_NEAR(screen.height, static_cast<float>(height), 0.5f);
    return heights;
}

// On its side the canvas is 1920 units high rather than 960 pixels' 1920:
// the shelf is enlarged there, so its labels and buttons keep their size.
TEST(ShelfSceneShape, OnItsSideTheControlsKeepTheSizeTheyHaveUpright) {
    const std::vector<float> upright = ControlHeights(540, 960);
    const std::vector<float> side = ControlHeights(960, 540);
    ASSERT_EQ(upright.size(), side.size());
    for (std::size_t i = 0; i < upright.size(); ++i) EXPECT_NEAR(side[i], upright[i], 1.0f) << "control " << i;
}

}  // namespace

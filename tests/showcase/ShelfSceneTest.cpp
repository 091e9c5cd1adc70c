// The Shelf screen, headless at 540 x 960: pieces on shelves a page at a
// time, a tap shows one large, Export writes its STL and OBJ into exports/,
// the time-lapse runs four times as fast at 4x, Back goes to the shelf and
// then to the main menu; the main menu's Shelf button leads here.

#include <gtest/gtest.h>

#include <string>

#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"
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

}  // namespace

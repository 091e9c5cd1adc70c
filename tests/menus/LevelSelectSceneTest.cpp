// The level select scene of the game: its cards for the authored levels,
// the taps that leave it, the step arrows, a fling, its layout in both
// orientations, and the game scene's back control that comes here.

#include <gtest/gtest.h>

#include <string>

#include "data/PersistentData.h"
#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "framework/LoadingScreen.h"
#include "level/GameSceneManager.h"
#include "menus/LevelSelectButton.h"
#include "menus/LevelSelectManager.h"
#include "menus/Star.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"
#include "tests/engine_core/TempDir.h"

namespace {

// Null comes back both for a path with no object and for an object whose transform is not a
// RectTransform, so a caller that chains screenRect() needs the path to name a UI element that
// exists.
RectTransform* RectAt(const std::string& path) {
    GameObject* go = FindObjectByPath(path);
    return go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
}

// Each test boots the registered game on a data folder of its own and then drives it by taps,
// pointer moves and stepped time. Nothing moves on between steps, so every wait is an explicit
// StepFrames or StepSeconds.
class LevelSelectScene : public ::testing::Test {
protected:
    // An ASSERT in here returns from Boot alone and not from the calling test. The registration
    // must come before the world boots, since the scene is looked up by name. The three frames let
    // objects made in a Start run their own Start on a later frame.
    void Boot(const std::string& scene, int width = 540, int height = 960) {
        app = std::make_unique<HeadlessApp>(1.0f / 60.0f, width, height);
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        ASSERT_TRUE(app->world().Boot(scene, PreludeFor(scene)));
        app->StepFrames(3);
    }
    // Looked up afresh on each call, so no pointer is kept across a scene change or a new app.
    ScrollRect* Scroll() const { return FindObjectByPath("Canvas/SafeArea/Levels")->GetComponent<ScrollRect>(); }
    // Runs from 0 at the list's left end to 1 at its right end.
    float Position() const { return Scroll()->horizontalNormalizedPosition(); }
    // The index counts from zero while cards are named by level number: Level(1) is the data
    // behind the card Level2.
    std::shared_ptr<LevelData> Level(int index) const {
        return PersistentData::Instance()->LevelDataHolder->LevelDatas[static_cast<std::size_t>(index)];
    }

    // Declared before the app so that it is destroyed after it: the folder is still there while
    // the app shuts down.
    TempDataDir dataDir;
    std::unique_ptr<HeadlessApp> app;
};

TEST_F(LevelSelectScene, EveryAuthoredLevelHasACardWithItsLockAndTheFirstOneOpensTheGame) {
    Boot("LevelSelect");
    const auto& levels = PersistentData::Instance()->LevelDataHolder->LevelDatas;
    // Level(1) below indexes the list without a bounds check, so two entries are needed first.
    ASSERT_GE(levels.size(), 2u);
    for (const auto& level : levels) {
        const std::string path = "Canvas/SafeArea/Levels/Content/Level" + std::to_string(level->LevelNumber);
        GameObject* card = FindObjectByPath(path);
        ASSERT_NE(card, nullptr) << path;
        EXPECT_EQ(card->transform()->Find("Lock")->gameObject()->activeSelf(), level->Locked) << path;
        EXPECT_TRUE(card->transform()->Find("Number")->gameObject()->activeSelf()) << path << ": locked ones too";
    }
    ASSERT_TRUE(Level(1)->Locked) << "a fresh install opens the first level only";
    // The tap has to land on the card; otherwise the unchanged scene below would prove nothing
    // about the lock.
    EXPECT_TRUE(app->Tap("Canvas/SafeArea/Levels/Content/Level2"));
    // The same wait is enough for the unlocked card's scene change further down, so a load started
    // here would have shown by now.
    app->StepSeconds(1.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LevelSelect") << "a locked level opens nothing";

    ASSERT_TRUE(app->Tap("Canvas/SafeArea/Levels/Content/Level1"));
    app->StepSeconds(1.5f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "SampleScene");
    // Compares shared pointers: the active level must be the very object in the list, not an equal
    // copy.
    EXPECT_EQ(PersistentData::Instance()->ActiveLevelData, Level(0));
    app->StepSeconds(1.2f);
    EXPECT_FALSE(LoadingScreen::Instance()->gameObject()->activeSelf()) << "the game scene closes the overlay";
}

// The game scene's back control (and Back on a later level) arrives here,
// and the overlay that covered the change goes once the list is up.
TEST_F(LevelSelectScene, BackFromTheGameSceneReachesTheLevelSelect) {
    Boot("SampleScene");
    ASSERT_NE(GameSceneManager::Instance(), nullptr);
    ASSERT_TRUE(app->Tap("Canvas/SafeArea/BackButton"));
    app->StepSeconds(1.5f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "LevelSelect");
    ASSERT_NE(LevelSelectManager::Instance(), nullptr);
    EXPECT_NE(FindObjectByPath("Canvas/SafeArea/Levels/Content/Level1"), nullptr);
    // The scene changes first and the overlay goes later, hence a second wait before it is
    // checked.
    app->StepSeconds(1.0f);
    EXPECT_FALSE(LoadingScreen::Instance()->gameObject()->activeSelf());
}

// Back from a level the player has just finished: the list shows its new
// stars and the level it unlocked, and the row opens on that level's card.
TEST_F(LevelSelectScene, BackFromAFinishedLevelShowsItsStarsAndTheUnlockAndOpensOnItsCard) {
    // Set up by hand because Boot passes a default GameStart, and this test has to begin on level
    // 7.
    app = std::make_unique<HeadlessApp>();
    AndroidManager::ResetForTesting();
    RegisterGame(GameStart{7});
    ASSERT_TRUE(app->world().Boot("SampleScene", PreludeFor("SampleScene")));
    app->StepFrames(2);
    GameSceneManager* game = GameSceneManager::Instance();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(PersistentData::Instance()->ActiveLevelData->LevelNumber, 7);
    // The result is written straight into the level's data in place of playing it through.
    // Together with the unlock it must come before Button_Back, so that the list is built from the
    // new state.
    PersistentData::Instance()->ActiveLevelData->Stars = 2;
    game->UnlockNextLevel();
    game->Button_Back();
    app->StepSeconds(1.5f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "LevelSelect");
    auto* seven = FindObjectByPath("Canvas/SafeArea/Levels/Content/Level7")->GetComponent<LevelSelectButton>();
    auto* eight = FindObjectByPath("Canvas/SafeArea/Levels/Content/Level8")->GetComponent<LevelSelectButton>();
    // Stars count from zero: with two earned, index 1 is the last one lit and index 2 the first
    // one dim.
    EXPECT_EQ(seven->_Stars[1]->_StarImage->color, seven->_Stars[1]->_EnabledColor);
    EXPECT_EQ(seven->_Stars[2]->_StarImage->color, seven->_Stars[2]->_DisabledColor);
    EXPECT_FALSE(eight->_LockImageObj->activeSelf());
    // The unlock reaches one level only: 8 opens and 9 keeps its lock.
    EXPECT_TRUE(FindObjectByPath("Canvas/SafeArea/Levels/Content/Level9/Lock")->activeSelf());
    const Rect view = RectAt("Canvas/SafeArea/Levels")->screenRect();
    const Rect card = RectAt("Canvas/SafeArea/Levels/Content/Level7")->screenRect();
    // The row centres on the level just played, 7, and not on the newly opened 8; one pixel of
    // rounding is allowed.
    EXPECT_NEAR(card.x + card.width * 0.5f, view.x + view.width * 0.5f, 1.0f) << "level 7's card in the middle";
}

// Back leaves for the main menu behind the overlay, which the menu closes.
TEST_F(LevelSelectScene, BackReachesTheMainMenu) {
    Boot("LevelSelect");
    ASSERT_TRUE(app->Tap("Canvas/SafeArea/BackButton"));
    EXPECT_TRUE(LoadingScreen::Instance()->gameObject()->activeSelf());
    app->StepSeconds(1.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    app->StepSeconds(1.0f);
    EXPECT_FALSE(LoadingScreen::Instance()->gameObject()->activeSelf());
}

// The right arrow shows what lies to the right (the left step); the left arrow steps back.
TEST_F(LevelSelectScene, TheArrowsStepTheListAndDimAtItsEnds) {
    Boot("LevelSelect");
    auto* left = FindObjectByPath("Canvas/SafeArea/LeftArrow")->GetComponent<CanvasGroup>();
    auto* right = FindObjectByPath("Canvas/SafeArea/RightArrow")->GetComponent<CanvasGroup>();
    EXPECT_EQ(Position(), 0.0f);
    EXPECT_LT(left->alpha, 1.0f);
    EXPECT_EQ(right->alpha, 1.0f);
    ASSERT_TRUE(app->Tap("Canvas/SafeArea/RightArrow"));
    app->StepSeconds(0.5f);
    EXPECT_GT(Position(), 0.0f);
    EXPECT_EQ(left->alpha, 1.0f);
    ASSERT_TRUE(app->Tap("Canvas/SafeArea/LeftArrow"));
    app->StepSeconds(0.5f);
    EXPECT_NEAR(Position(), 0.0f, 1e-4f);
    // Jumps straight to the end, so the check does not depend on how many steps the list takes.
    Scroll()->SetHorizontalNormalizedPosition(1.0f);
    app->StepFrames(1);
    EXPECT_LT(right->alpha, 1.0f);
}

// A fling glides on after the release; the cards inside the content are
// never placed again and their labels are never laid out again.
TEST_F(LevelSelectScene, AFlingMovesTheContentAndLeavesTheCardsAlone) {
    Boot("LevelSelect");
    RectTransform* card = RectAt("Canvas/SafeArea/Levels/Content/Level3");
    ASSERT_NE(card, nullptr);
    auto* number = FindObjectByPath("Canvas/SafeArea/Levels/Content/Level1/Number")->GetComponent<Text>();
    // The anchored position is relative to the content, so it stays the same while the content
    // itself slides.
    const Vector2 placed = card->anchoredPosition;
    const auto layouts = number->layoutCount();
    app->PointerDown({400, 500});
    app->StepFrames(1);
    // Six moves of 40 pixels, one per frame, take the pointer from 400 to 160, about 2400 pixels a
    // second at 60 frames. The release is at 160 too, so it adds no movement of its own.
    for (int i = 1; i <= 6; ++i) {
        app->PointerMove({400.0f - 40.0f * static_cast<float>(i), 500});
        app->StepFrames(1);
    }
    app->PointerUp({160, 500});
    app->StepFrames(1);
    const float released = Position();
    EXPECT_GT(released, 0.0f);
    app->StepSeconds(0.3f);
    EXPECT_GT(Position(), released) << "the list glides on after the release";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LevelSelect") << "a drag is not a tap";
    EXPECT_EQ(card->anchoredPosition.x, placed.x);
    EXPECT_EQ(card->anchoredPosition.y, placed.y);
    EXPECT_EQ(number->layoutCount(), layouts);
}

// In both orientations every card fits the view's height, the view stands
// clear of a bottom banner, and the controls stand on the screen.
TEST_F(LevelSelectScene, TheListFitsBetweenTheHeaderAndTheBannerInBothOrientations) {
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {960, 540}};
    for (Size size : sizes) {
        Boot("LevelSelect", size.width, size.height);
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        // The banner is taken as 50/320 of the shorter side: 540 gives 84.375 pixels in both
        // orientations.
        const float banner = 50.0f / 320.0f * static_cast<float>(std::min(size.width, size.height));
        Rect view = RectAt("Canvas/SafeArea/Levels")->screenRect();
        Rect back = RectAt("Canvas/SafeArea/BackButton")->screenRect();
        // Screen y grows upwards: y is a rect's lower edge and yMax() its upper one.
        EXPECT_GE(view.y, banner) << name;
        EXPECT_LE(view.yMax(), back.y + back.height * 0.5f) << name << ": the view reaches into the header";
        for (int number : {1, 2}) {
            Rect card = RectAt("Canvas/SafeArea/Levels/Content/Level" + std::to_string(number))->screenRect();
            EXPECT_GE(card.y, view.y) << name << " card " << number;
            EXPECT_LE(card.yMax(), view.yMax()) << name << " card " << number;
        }
        Rect first = RectAt("Canvas/SafeArea/Levels/Content/Level1")->screenRect();
        // A fifth of the width is 108 pixels upright and 192 on its side.
        EXPECT_GT(first.width, static_cast<float>(size.width) * 0.2f) << name << ": cards big enough to read";
        for (const char* control : {"Canvas/SafeArea/LeftArrow", "Canvas/SafeArea/RightArrow", "Canvas/SafeArea/BackButton", "Canvas/SafeArea/StarTally"}) {
            Rect r = RectAt(control)->screenRect();
            EXPECT_GE(r.x, 0.0f) << name << " " << control;
            EXPECT_LE(r.xMax(), static_cast<float>(size.width)) << name << " " << control;
            EXPECT_LE(r.yMax(), static_cast<float>(size.height)) << name << " " << control;
        }
        // Boot builds the new app before its assignment drops the old one, so the old one is
        // destroyed here to keep two from being alive at once.
        app.reset();
    }
}

}  // namespace

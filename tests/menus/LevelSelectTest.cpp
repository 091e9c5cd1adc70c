// The level select: one button per level with its lock, number and stars,
// the taps that load a level, the banner and the back control.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PersistentData.h"
#include "framework/LoadingScreen.h"
#include "platform/log.h"
#include "tests/menus/LevelSelectRig.h"

namespace {

bool Enabled(const Ref<Star>& star) { return star->_StarImage->color == star->_EnabledColor; }
bool Disabled(const Ref<Star>& star) { return star->_StarImage->color == star->_DisabledColor; }

TEST_F(LevelSelectRig, OneButtonPerLevelInListOrderAndTheOldChildrenGo) {
    std::vector<int> numbers;
    for (LevelSelectButton* b : Buttons()) numbers.push_back(b->levelData()->LevelNumber);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(manager->_LevelButtonContainer->Find("Leftover"), nullptr) << "the container's earlier child stays";
    EXPECT_NE(manager->_LevelButtonContainer->Find("Level3"), nullptr) << "each copy is named for its level";
    for (LevelSelectButton* b : Buttons()) {
        EXPECT_EQ(b->_ShapeImage->sprite, b->levelData()->ShapeSprite);
        EXPECT_EQ(b->_LevelNumberText->text(), std::to_string(b->levelData()->LevelNumber));
    }
}

// Stars above 3 show as 3 and the shared record holds 3 from then on; a
// locked level shows its lock and neither stars nor number, whatever its record says.
TEST_F(LevelSelectRig, StarsNumberAndLockFollowTheRecord) {
    struct Case {
        int number;
        std::vector<bool> enabled;
        bool locked;
        int recordStars;
    };
    const Case cases[] = {
        {1, {false, false, false}, false, 0},
        {2, {true, true, false}, false, 2},
        {3, {true, true, true}, false, 3},
        {4, {true, false, false}, true, 1},
    };
    for (const Case& c : cases) {
        LevelSelectButton* b = ButtonOf(c.number);
        ASSERT_NE(b, nullptr) << c.number;
        ASSERT_EQ(b->_Stars.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(Enabled(b->_Stars[i]), c.enabled[i]) << "level " << c.number << " star " << i;
            EXPECT_EQ(Disabled(b->_Stars[i]), !c.enabled[i]) << "level " << c.number << " star " << i;
            EXPECT_EQ(b->_Stars[i]->gameObject()->activeSelf(), !c.locked) << "level " << c.number << " star " << i;
        }
        EXPECT_EQ(b->_LockImageObj->activeSelf(), c.locked) << c.number;
        EXPECT_TRUE(b->_LevelNumberText->gameObject()->activeSelf()) << c.number << ": a locked card shows its number too";
        EXPECT_EQ(b->_LevelNumberText->text(), std::to_string(c.number));
        EXPECT_EQ(b->levelData()->Stars, c.recordStars) << c.number;
    }
    EXPECT_EQ(levels()[2]->Stars, 3) << "the clamp is written into the shared record";
}

// A button that showed more stars before keeps none of them lit for a level with fewer.
TEST_F(LevelSelectRig, SetDataAgainLightsOnlyTheNewLevelsStars) {
    LevelSelectButton* b = ButtonOf(3);
    b->SetData(levels()[1]);
    EXPECT_TRUE(Enabled(b->_Stars[0]));
    EXPECT_TRUE(Enabled(b->_Stars[1]));
    EXPECT_TRUE(Disabled(b->_Stars[2]));
    auto none = std::make_shared<LevelData>(*levels()[0]);
    none->Stars = -2;
    b->SetData(none);
    for (const Ref<Star>& star : b->_Stars) EXPECT_TRUE(Disabled(star)) << "a negative count lights none";
}

TEST_F(LevelSelectRig, ALockedLevelIgnoresTaps) {
    PersistentData::Instance()->ActiveLevelData = nullptr;
    ButtonOf(4)->OnTap();
    app->StepSeconds(2.0f);
    EXPECT_EQ(PersistentData::Instance()->ActiveLevelData, nullptr);
    EXPECT_FALSE(LoadingScreen::Instance()->gameObject()->activeSelf());
    EXPECT_EQ(ads->calls.hides, 0);
    EXPECT_EQ(ads->calls.interstitialShows, 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LevelSelect");
    EXPECT_FALSE(manager->IsLeaving()) << "an unlocked level can still be picked";
}

// With a banner up, the tap takes it down before the interstitial request,
// then makes the level active, raises the overlay and loads the game scene.
TEST_F(LevelSelectRig, ATapHidesTheBannerBeforeTheInterstitialAndTheOverlay) {
    LoadingScreen* loading = LoadingScreen::Instance();
    app->StepSeconds(0.2f);
    ASSERT_EQ(Count("banner bottom"), 1) << "the overlay's close asks for the bottom banner";
    journal.clear();
    const int token = loading->OnOpen.Subscribe([&] {
        auto active = PersistentData::Instance()->ActiveLevelData;
        journal.push_back("overlay, active level " + (active ? std::to_string(active->LevelNumber) : "none"));
    });
    ButtonOf(2)->OnTap();
    loading->OnOpen.Unsubscribe(token);
    app->StepSeconds(1.5f);
    const std::vector<std::string> expected = {"hide banner", "interstitial", "overlay, active level 2",
                                               "loaded SampleScene"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(PersistentData::Instance()->ActiveLevelData, levels()[1]) << "the list's own record, not a copy";
}

// Two quick taps, on one level or on two, start one load: the first tap's.
TEST_F(LevelSelectRig, TheFirstOfTwoQuickTapsWins) {
    struct Case {
        const char* name;
        std::vector<int> taps;
    };
    const Case cases[] = {{"the same level twice", {1, 1}}, {"two levels", {1, 2}}, {"three levels", {2, 3, 1}}};
    for (const Case& c : cases) {
        SceneManager::LoadScene("LevelSelect");
        app->StepFrames(2);
        manager = LevelSelectManager::Instance();
        ASSERT_NE(manager, nullptr) << c.name;
        journal.clear();
        const int calls = ads->calls.interstitialShows;
        int overlays = 0;
        const int token = LoadingScreen::Instance()->OnOpen.Subscribe([&] { ++overlays; });
        for (int number : c.taps) ButtonOf(number)->OnTap();
        LoadingScreen::Instance()->OnOpen.Unsubscribe(token);
        EXPECT_EQ(PersistentData::Instance()->ActiveLevelData->LevelNumber, c.taps.front()) << c.name;
        EXPECT_EQ(ads->calls.interstitialShows - calls, 1) << c.name;
        EXPECT_EQ(overlays, 1) << c.name;
        app->StepSeconds(1.5f);
        EXPECT_EQ(Count("loaded SampleScene"), 1) << c.name;
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "SampleScene") << c.name;
        EXPECT_EQ(PersistentData::Instance()->ActiveLevelData->LevelNumber, c.taps.front()) << c.name;
    }
}

TEST_F(LevelSelectRig, BackLoadsTheMainMenuAndThenNoLevelLoads) {
    manager->Button_Back();
    ButtonOf(1)->OnTap();
    manager->Button_Back();
    EXPECT_EQ(ads->calls.hides, 1);
    EXPECT_EQ(ads->calls.interstitialShows, 0);
    EXPECT_TRUE(LoadingScreen::Instance()->gameObject()->activeSelf());
    app->StepSeconds(1.5f);
    EXPECT_EQ(Count("loaded MainMenu"), 1);
    EXPECT_EQ(Count("loaded SampleScene"), 0);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(LevelSelectRig, StartSetsTheFrameRateAndTheOverlaysBannerCallbackGoesWhenTheSceneIsLeft) {
    Application::SetTargetFrameRate(30);
    SceneManager::LoadScene("LevelSelect");
    app->StepFrames(2);
    manager = LevelSelectManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    LoadingScreen* loading = LoadingScreen::Instance();
    ASSERT_TRUE(loading->OnCloseSingle);
    ButtonOf(1)->OnTap();
    app->StepSeconds(1.5f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "SampleScene");
    journal.clear();
    // The stand-in game scene never closes the overlay; a later close asks
    // for no banner on the level select's behalf.
    EXPECT_FALSE(loading->OnCloseSingle);
    loading->Close();
    app->StepFrames(1);
    EXPECT_EQ(Count("banner bottom"), 0);
}

class LevelSelectWithoutMenu : public LevelSelectRig {
protected:
    void SetUp() override {
        withMainMenu = false;
        LevelSelectRig::SetUp();
    }
};

// Without the main menu in the build, back says so and the player stays,
// not behind an overlay that nothing closes; a level can still be picked.
TEST_F(LevelSelectWithoutMenu, BackLogsAndStays) {
    LogRecorder log;
    manager->Button_Back();
    EXPECT_EQ(log.Count(LogType::Error, "MainMenu"), 1) << log.All();
    EXPECT_FALSE(manager->IsLeaving());
    app->StepSeconds(1.5f);
    EXPECT_FALSE(LoadingScreen::Instance()->gameObject()->activeSelf());
    EXPECT_EQ(ads->calls.hides, 0);
    ButtonOf(1)->OnTap();
    app->StepSeconds(1.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "SampleScene");
}

}  // namespace

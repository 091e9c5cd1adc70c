// The message popup as the game builds it: text, visibility, the OK control
// and the taps it keeps from what lies under it.

#include <gtest/gtest.h>

#include "framework/InfoBox.h"
#include "tests/framework/ScreensFixture.h"

namespace {

// Drives the popup through a headless app: text and visibility are read straight from the bound
// instance, while taps are queued at an element's screen centre and take effect when a frame is
// stepped. Each case builds its own fixture, whose gameTaps counts the taps that got through to
// the scene's button, so an unchanged count shows that the popup kept them.
const char* kOk = "PersistentCanvas/InfoBox/SafeArea/Panel/OkButton";

// Tests for null first, as nothing may be bound. activeInHierarchy also takes inactive parents
// into account, so a popup under a hidden canvas counts as hidden.
bool Visible() { return InfoBox::Instance() && InfoBox::Instance()->gameObject()->activeInHierarchy(); }

TEST(InfoBox, HiddenAtStartShowsItsTextAndShowingAgainReplacesIt) {
    ScreensFixture f;
    ASSERT_NE(InfoBox::Instance(), nullptr) << "a hidden popup is bound too";
    EXPECT_FALSE(Visible());
    InfoBox::Instance()->Show("Not enough coins!");
    EXPECT_TRUE(Visible());
    EXPECT_EQ(InfoBox::Instance()->infoText->text(), "Not enough coins!");
    f.app.StepFrames(2);
    InfoBox::Instance()->Show("Problem with ad provider.");
    EXPECT_TRUE(Visible());
    EXPECT_EQ(InfoBox::Instance()->infoText->text(), "Problem with ad provider.");
}

TEST(InfoBox, TheOkControlHidesItAndTapsBehindItNeverReachTheScene) {
    ScreensFixture f;
    InfoBox::Instance()->Show("Failed to show ad. Try again later.");
    f.app.StepFrames(1);
    f.TapAt("Canvas/GameButton");  // under the dimmed backdrop
    f.app.StepFrames(1);
    EXPECT_EQ(f.gameTaps, 0);
    EXPECT_TRUE(Visible());
    f.TapAt(kOk);
    f.app.StepFrames(1);
    EXPECT_FALSE(Visible());
    f.TapAt("Canvas/GameButton");
    f.app.StepFrames(1);
    EXPECT_EQ(f.gameTaps, 1) << "with the popup gone the scene takes taps again";
}

TEST(InfoBox, ShownByATapItTakesTheSecondTapOfTheSameFrame) {
    ScreensFixture f;
    f.onGameTap = [] { InfoBox::Instance()->Show("Not enough coins!"); };
    f.TapAt("Canvas/GameButton");
    // The first tap runs onGameTap, which shows the popup while input is still being handled. The
    // second must be routed against that new state: gameTaps ends at 1, not 2.
    f.TapAt("Canvas/GameButton");  // both taps arrive before one frame
    f.app.StepFrames(1);
    EXPECT_EQ(f.gameTaps, 1);
    EXPECT_TRUE(Visible());
}

TEST(InfoBox, ReachableInTheNextSceneWhereverItIsCalled) {
    ScreensFixture f;
    InfoBox* box = InfoBox::Instance();
    f.Load("Second");
    ASSERT_EQ(InfoBox::Instance(), box) << "it lives on the persistent canvas";
    EXPECT_EQ(box->gameObject()->transform()->root()->gameObject()->scene(), &SceneManager::GetPersistentScene());
    InfoBox::Instance()->Show("Problem with ad provider.");
    f.app.StepFrames(1);
    f.TapAt("Canvas/GameButton");
    f.app.StepFrames(1);
    EXPECT_EQ(f.gameTaps, 0);
}

}  // namespace

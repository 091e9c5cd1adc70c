// The loading overlay as the game builds it: its minimum time, the fill,
// the close callbacks, a scene load under it and the taps it takes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/LoadingScreen.h"
#include "tests/framework/ScreensFixture.h"

namespace {

// Drives the overlay through Show, Close and stepped frames, then checks its visibility, its fill
// and the callbacks it has run. SetUp hooks three callbacks to one list, calls, so a test can
// compare their order as well as their number. Stepping f.app moves time on, so a check placed
// before a step sees the state the call itself left. The member f is constructed before SetUp
// runs, which is why the overlay can already be fetched there.
class LoadingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = LoadingScreen::Instance();
        ASSERT_NE(screen, nullptr);
        screen->OnOpen.Subscribe([this] { calls.push_back("open"); });
        screen->OnClose.Subscribe([this] { calls.push_back("close"); });
        // A single slot, not a list of subscribers: a test that assigns its own callback replaces
        // this one, and "single" is no longer recorded.
        screen->OnCloseSingle = [this] { calls.push_back("single"); };
    }
    bool Visible() const { return screen->gameObject()->activeInHierarchy(); }
    float Fill() const { return screen->progressImage->fillAmount; }
    int Count(const std::string& what) const { return static_cast<int>(std::count(calls.begin(), calls.end(), what)); }
    // Frames until the overlay hides, at most `limit`.
    int FramesUntilHidden(int limit = 600) {
        int frames = 0;
        // The limit ends the wait if the overlay never closes. An overlay already hidden gives 0.
        while (Visible() && frames < limit) {
            f.app.StepFrames(1);
            ++frames;
        }
        return frames;
    }

    ScreensFixture f;  // 60 frames a second
    LoadingScreen* screen = nullptr;
    std::vector<std::string> calls;
};

TEST_F(LoadingScreenTest, ClosedAtOnceItStaysTheMinimumTimeWithTheFillRisingFromZero) {
    screen->Show(1.0f);
    screen->Close();
    EXPECT_TRUE(Visible()) << "Close on a visible overlay only lets it close";
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"open"});
    float last = Fill();
    int frames = 0;
    while (Visible() && frames < 600) {
        f.app.StepFrames(1);
        ++frames;
        // Read only while visible: the frame that hides the overlay need not raise the fill, so
        // last keeps the final fill that was seen.
        if (Visible()) {
            EXPECT_GT(Fill(), last) << "frame " << frames;
            last = Fill();
        }
    }
    // One second is 60 frames; the routine closes at its step after the last fill.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 62);
    // The last fill seen comes just before the second is over: 59 of 60 frames would be about
    // 0.98.
    EXPECT_GT(last, 0.95f);
    EXPECT_LT(last, 1.0f) << "the fill is never forced to 1";
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "close", "single"}));
}

TEST_F(LoadingScreenTest, ClosedLateItHidesAtTheNextStep) {
    screen->Show(1.0f);
    f.app.StepSeconds(3.0f);
    EXPECT_TRUE(Visible()) << "without Close it waits for the arriving scene";
    EXPECT_EQ(Count("close"), 0);
    screen->Close();
    EXPECT_TRUE(Visible());
    // The minimum time ran out long ago, so one step after Close is enough, but the call itself
    // does not hide it.
    f.app.StepFrames(1);
    EXPECT_FALSE(Visible());
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "close", "single"}));
}

TEST_F(LoadingScreenTest, ASecondShowRestartsTheTimeAndTheFill) {
    screen->Show(1.0f);
    screen->Close();
    f.app.StepSeconds(0.5f);
    EXPECT_GT(Fill(), 0.4f);
    screen->Show(1.0f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_FALSE(screen->canClose) << "the earlier Close does not carry over";
    EXPECT_EQ(Count("open"), 2);
    screen->Close();
    // Had the first timer gone on, it would have ended about 30 frames from here, half of its
    // second being used up.
    EXPECT_GE(FramesUntilHidden(), 60) << "a full second from the second Show";
    EXPECT_EQ(Count("close"), 1) << "the first Show's timer was stopped";
    EXPECT_EQ(Count("single"), 1);
}

TEST_F(LoadingScreenTest, CloseOnAHiddenOverlayRunsTheCallbacksOncePerCall) {
    // A hidden overlay has no timer to wait for, so both callbacks run inside the call: two calls
    // make four entries.
    screen->Close();
    screen->Close();
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(screen->canClose);
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "single", "close", "single"}));
    // Further frames show that no routine was left behind to run the callbacks again.
    f.app.StepFrames(5);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(LoadingScreenTest, OnCloseSingleStaysAssignedAcrossClosesAndSceneLoads) {
    int banner = 0;
    screen->OnCloseSingle = [&] { ++banner; };
    screen->Show(1.0f);
    screen->Close();
    FramesUntilHidden();
    EXPECT_EQ(banner, 1);
    // The callback belongs to the overlay object, which outlives the scene, so it needs no new
    // assignment after the load.
    f.Load("Second");
    ASSERT_EQ(LoadingScreen::Instance(), screen);
    screen->Close();
    EXPECT_EQ(banner, 2);
    screen->Show(1.0f);
    screen->Close();
    FramesUntilHidden();
    EXPECT_EQ(banner, 3) << "the same callback runs at every close until replaced";
    int other = 0;
    screen->OnCloseSingle = [&] { ++other; };
    screen->Close();
    EXPECT_EQ(banner, 3);
    EXPECT_EQ(other, 1);
}

TEST_F(LoadingScreenTest, UpdateProgressClampsToZeroToOne) {
    struct Case {
        float value, fill;
    };
    for (Case c : {Case{1.7f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.4f, 0.4f}, Case{1.0f, 1.0f}, Case{0.0f, 0.0f}}) {
        // No Show came before this: the fill can be set while the overlay is hidden.
        screen->UpdateProgress(c.value);
        EXPECT_FLOAT_EQ(Fill(), c.fill) << c.value;
    }
}

TEST_F(LoadingScreenTest, NoMinimumTimeClosesAtTheFirstStepAfterShow) {
    screen->Show(0.0f);
    screen->Close();
    EXPECT_TRUE(Visible()) << "never inside Show";
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    f.app.StepFrames(1);
    EXPECT_FALSE(Visible());
}

TEST_F(LoadingScreenTest, ItSurvivesASceneLoadWithItsTimerAndALaterCopyIsRemoved) {
    // This scene builds a persistent canvas of its own, so loading it brings a second overlay that
    // has to give way to the first.
    f.app.world().RegisterScene("WithCopy", [] { BuildPersistentCanvas(); });
    screen->Show(1.0f);
    f.app.StepSeconds(0.25f);
    const float before = Fill();
    f.Load("WithCopy");
    f.app.StepFrames(1);  // the copy's removal completes
    EXPECT_EQ(LoadingScreen::Instance(), screen);
    // Inactive objects are included, or a hidden copy left behind would go unnoticed.
    EXPECT_EQ(FindObjectsOfType<LoadingScreen>(FindInactive::Include).size(), 1u);
    EXPECT_TRUE(Visible());
    EXPECT_GT(Fill(), before) << "the timer goes on across the load";
    screen->Close();  // the arriving scene's manager, before its first frame
    EXPECT_TRUE(Visible());
    const int frames = FramesUntilHidden();
    EXPECT_GT(frames, 30);
    // About 15 frames passed before the load and one after it, which leaves roughly 44 of the 60.
    // A timer restarted by the load would need about 60 and break this limit.
    EXPECT_LE(frames, 50) << "one second after Show, not after the load";
    EXPECT_EQ(calls, (std::vector<std::string>{"open", "close", "single"}));
}

// A tap that leaves the scene shows the overlay and starts a load; the
// overlay then takes every tap, so a second tap (in the same frame or
// later, before or after the new scene arrives) starts nothing.
TEST_F(LoadingScreenTest, WhileVisibleItTakesEveryTapSoADoubleTapLoadsOnce) {
    int loads = 0;
    SceneManager::SceneLoaded().Subscribe([&](Scene&, LoadMode) { ++loads; });
    f.onGameTap = [] {
        LoadingScreen::Instance()->Show(1.0f);
        SceneManager::LoadScene("Second", LoadMode::Background);
    };
    f.TapAt("Canvas/GameButton");
    // No frame is stepped between these taps, so the overlay must already block the second one
    // when both fall in the same frame.
    f.TapAt("Canvas/GameButton");
    f.app.StepFrames(1);
    EXPECT_EQ(f.gameTaps, 1);
    EXPECT_TRUE(Visible());
    // Twenty frames span the background load, so taps land both before and after the scene
    // changes. Nothing in the loop waits for the minimum second.
    for (int i = 0; i < 20; ++i) {
        f.TapAt("Canvas/GameButton");
        f.app.StepFrames(1);
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Second");
    EXPECT_EQ(f.gameTaps, 1) << "the new scene's button is under the overlay too";
    EXPECT_EQ(loads, 1);
    screen->Close();
    // The rest of the minimum time still has to pass; a tap made earlier would land on the overlay
    // again.
    FramesUntilHidden();
    f.TapAt("Canvas/GameButton");
    f.app.StepFrames(1);
    EXPECT_EQ(f.gameTaps, 2) << "once it hides the scene takes taps again";
}

}  // namespace

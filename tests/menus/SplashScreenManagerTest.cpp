// The splash's finish: the one-time trigger, the fallback after the delay,
// the finish clip's callback that loads the next scene, and the ads it
// prepares.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/LogoLoading.h"
#include "menus/SplashScreenManager.h"
#include "platform/animation.h"
#include "tests/ads/FakeAdapter.h"

namespace {

// The wait before the fallback fires the finish, in seconds.
constexpr float kDelay = 1.0f;
// The time of the scene change within the finish clip. It must stay below the clip's length of
// 0.5; with the fallback, the splash leaves about 1.4 seconds after its start.
constexpr float kLoadAt = 0.4f;

// Counts each time the finish clip starts (its key frame at 0).
class FinishCounter : public Component, public IAnimationEventReceiver {
public:
    // Points at the test's counter, which outlives the scene. It must be set before the clip can
    // play, as the handler dereferences it unchecked.
    int* count = nullptr;
    // Only the start event is claimed. False for any other name, the scene change included,
    // reports it as not handled here.
    bool OnAnimationEvent(const std::string& handler) override {
        if (handler != "AnimationEvent_Started") return false;
        ++*count;
        return true;
    }
    std::string TypeName() const override { return "FinishCounter"; }
};

// Missing leaves the scene change out of the clip, so the splash stays and can be examined after
// the finish.
enum class LoadEvent { InClip, Missing };
enum class Ads { Present, Absent };

// A splash with a logo whose finish clip counts its starts and, unless left
// out, calls the scene change at kLoadAt; the next scene is "Next".
class SplashTest : public ::testing::Test {
protected:
    // Registers both scenes, boots the splash and then starts recording loads. Its options must be
    // chosen, and `beforeStart` set, before the call, because the scene is built within it.
    void Boot(LoadEvent loadEvent = LoadEvent::InClip, Ads withAds = Ads::Present) {
        app->world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
        app->world().RegisterScene("Next", [] { GameObject::Create("Arrived"); });
        app->world().RegisterScene("Splash", [=, this] {
            if (withAds == Ads::Present) {
                ads = GameObject::Create("AdManager")->AddComponent<FakeAdapter>();
                ads->Initialized = true;
                // The hook runs before the splash component exists, so whatever it puts on the
                // adapter is already there when the splash starts.
                beforeStart(*ads);
            }
            auto clip = std::make_shared<AnimationClip>();
            clip->name = "Finish";
            clip->length = 0.5f;
            clip->events.push_back({0.0f, "AnimationEvent_Started"});
            if (loadEvent == LoadEvent::InClip) clip->events.push_back({kLoadAt, "AnimationEvent_LoadScene"});
            auto controller = std::make_shared<AnimatorController>();
            controller->AddState("Playing", nullptr);
            controller->AddState("Finish", clip);
            controller->AddTransition("", "Finish", "Finish");
            GameObject* logo = GameObject::Create("Logo");
            auto* animator = logo->AddComponent<Animator>();
            animator->runtimeAnimatorController = controller;
            logo->AddComponent<LogoLoading>();
            // The counter sits on the same object as the animator, where the clip's events are
            // delivered.
            logo->AddComponent<FinishCounter>()->count = &finishes;
            splash = GameObject::Create("Splash")->AddComponent<SplashScreenManager>();
            splash->nextSceneName = "Next";
            splash->loadSceneBackupDelay = kDelay;
            splash->loadingAnim = animator;
        });
        ASSERT_TRUE(app->Boot("Splash"));
        // Subscribed after the boot, so the splash's own load is not recorded and `loads` holds
        // only what came after it.
        SceneManager::SceneLoaded().Subscribe([this](Scene& s, LoadMode) { loads.push_back(s.name()); });
        ASSERT_EQ(SplashScreenManager::Instance(), splash.Get());
    }
    std::string Active() { return SceneManager::GetActiveScene().name(); }

    // A fresh run for each case of a table; the old one goes first.
    void Restart() {
        // The old app is destroyed before the new one is made. Assigning the new one directly
        // would construct it while the old one was still alive. The pointers into the old scene
        // are stale until the next Boot().
        app.reset();
        app = std::make_unique<HeadlessApp>();
        finishes = 0;
        loads.clear();
    }

    std::unique_ptr<HeadlessApp> app = std::make_unique<HeadlessApp>();  // 60 frames a second
    std::function<void(FakeAdapter&)> beforeStart = [](FakeAdapter&) {};
    FakeAdapter* ads = nullptr;
    // Unlike the plain adapter pointer, this reference tests false once its object is destroyed,
    // which lets a test see that the splash has ended.
    Ref<SplashScreenManager> splash;
    int finishes = 0;
    std::vector<std::string> loads;
};

TEST_F(SplashTest, TheFallbackFiresTheFinishAtTheDelayAndTheClipLoadsTheNextSceneAtOnce) {
    Boot();
    // This stops at 0.95 seconds, just short of the delay; the next step reaches 1.05, just beyond
    // it.
    app->StepSeconds(kDelay - 0.05f);
    EXPECT_EQ(finishes, 0);
    EXPECT_FALSE(splash->finishExecuted());
    app->StepSeconds(0.1f);
    EXPECT_EQ(finishes, 1) << "the fallback fired the trigger";
    EXPECT_TRUE(splash->finishExecuted());
    EXPECT_EQ(Active(), "Splash") << "the scene waits for the clip's key frame";
    // The clip began at about 1.0, so its key frame falls near 1.4, and this step ends at 1.45.
    app->StepSeconds(kLoadAt);
    EXPECT_EQ(loads, std::vector<std::string>{"Next"});
    EXPECT_EQ(Active(), "Next");
    EXPECT_FALSE(splash) << "the splash ended with its scene";
}

// Each row calls the entry points at the given times (seconds after start)
// and counts the finish clip's starts once the delay has long passed.
TEST_F(SplashTest, TheTriggerFiresOnceUnlessAskedWithoutTheFlagAndAnEarlyFinishCancelsTheFallback) {
    enum class Call { Finish, FinishNoAd };
    struct Step {
        float at;
        Call call;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int finishes;
        bool flag;
    };
    // LoadingAnimFinish() does nothing once the flag is set, and sets it when it fires;
    // LoadingAnimFinishNoAd() neither looks at the flag nor sets it. So NoAd then Finish gives 2,
    // while Finish twice gives 1. In the fourth row the flag stays false and the count is still 1,
    // which shows that the fallback itself was cancelled and not merely held back by the flag.
    const Case cases[] = {
        {"LoadingAnimFinish twice fires once", {{0.1f, Call::Finish}, {0.2f, Call::Finish}}, 1, true},
        {"NoAd after Finish fires again", {{0.1f, Call::Finish}, {0.2f, Call::FinishNoAd}}, 2, true},
        {"an early Finish leaves nothing for the fallback", {{0.1f, Call::Finish}}, 1, true},
        {"an early NoAd stops the fallback too", {{0.1f, Call::FinishNoAd}}, 1, false},
        {"NoAd then Finish fires twice", {{0.1f, Call::FinishNoAd}, {0.2f, Call::Finish}}, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // No scene change here: the count must be read after the delay.
        Boot(LoadEvent::Missing);
        float now = 0.0f;
        for (const Step& step : c.steps) {
            // The table's times count from the start, while StepSeconds() takes a duration, so
            // calls at 0.1 and 0.2 become two steps of 0.1.
            app->StepSeconds(step.at - now);
            now = step.at;
            if (step.call == Call::Finish)
                splash->LoadingAnimFinish();
            else
                splash->LoadingAnimFinishNoAd();
        }
        // Three delays are long enough for a fallback that was not cancelled to fire and raise the
        // count.
        app->StepSeconds(3 * kDelay);
        EXPECT_EQ(finishes, c.finishes);
        EXPECT_EQ(splash->finishExecuted(), c.flag);
    }
}

TEST_F(SplashTest, WithNoCallbackInTheFinishClipTheSplashNeverLeaves) {
    Boot(LoadEvent::Missing);
    app->StepSeconds(10 * kDelay);
    // The fallback still plays the clip once. Leaving depends on the clip's event alone, so even
    // ten delays do not load the next scene.
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(Active(), "Splash");
    EXPECT_TRUE(loads.empty());
}

TEST_F(SplashTest, StopRoutinesKeepsTheSplashWaitingForItsScene) {
    Boot();
    // The frame lets the splash start, so that there is a waiting fallback to stop.
    app->StepFrames(1);
    splash->StopRoutines();
    app->StepSeconds(3 * kDelay);
    EXPECT_EQ(finishes, 0) << "with the fallback stopped only the scene's own calls finish";
    // Stopping the routines must not block a direct finish: the clip plays from here, and 0.45
    // seconds take it past its key frame at 0.4.
    splash->LoadingAnimFinish();
    app->StepSeconds(kLoadAt + 0.05f);
    EXPECT_EQ(Active(), "Next");
}

TEST_F(SplashTest, TheSplashClearsEarlierAdCallbacksAndPreparesOneVideoAndOneInterstitial) {
    // Every callback set below adds to this one counter, so a single zero at the end covers them
    // all.
    int earlier = 0;
    beforeStart = [&](FakeAdapter& ads) {
        ads.SetInterstitialEvents([&] { ++earlier; }, [&] { ++earlier; }, [&] { ++earlier; }, [&] { ++earlier; });
        ads.SetRewardedEvents([&] { ++earlier; }, [&] { ++earlier; }, [&] { ++earlier; }, [&] { ++earlier; });
    };
    Boot();
    app->StepFrames(1);
    // An empty std::function tests false, so these checks show that the slots were cleared without
    // calling them.
    EXPECT_FALSE(ads->OnInterstitialAdLoaded);
    EXPECT_FALSE(ads->OnInterstitialAdFailedToLoad);
    EXPECT_FALSE(ads->OnIntersititalAdClose);
    EXPECT_FALSE(ads->OnRewardedAdLoaded);
    EXPECT_FALSE(ads->OnRewardedAdFailedToLoad);
    EXPECT_FALSE(ads->OnRewardedAdShow);
    EXPECT_FALSE(ads->OnRewardedAdClose);
    // The opened slot keeps the manager's own wrapper, which must not reach the old callback.
    ASSERT_TRUE(ads->OnInterstitialAdShow);
    ads->OnInterstitialAdShow();
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(ads->calls.rewardedLoads, 1);
    EXPECT_EQ(ads->calls.interstitialLoads, 1);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
}

TEST_F(SplashTest, WithoutAnAdManagerTheSplashStillMovesOn) {
    Boot(LoadEvent::InClip, Ads::Absent);
    // 1.0 for the fallback and 0.4 for the key frame, with 0.1 to spare: the same timing as with
    // ads, so a missing manager neither stops nor delays the splash.
    app->StepSeconds(kDelay + kLoadAt + 0.1f);
    EXPECT_EQ(Active(), "Next");
}

}  // namespace

#pragma once
// An ad manager whose network only counts what it is asked, for the
// manager's own rules, and a headless scene that carries it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/InfoBox.h"
#include "framework/SingletonExecutionManager.h"
#include "scenes/PersistentObjects.h"

// The message popup's text while it is up, else empty.
inline std::string MessageShown() {
    InfoBox* box = InfoBox::Instance();
    if (!box || !box->gameObject()->activeSelf() || !box->infoText) return {};
    return box->infoText->text();
}

class FakeAdapter : public AdManager {
public:
    using AdManager::ExecuteReward;
    using AdManager::GetUnitID;

    struct Calls {
        std::vector<BannerPosition> banners;
        int hides = 0, interstitialLoads = 0, interstitialShows = 0, rewardedLoads = 0, rewardedShows = 0,
            destroys = 0;
    } calls;
    bool interstitialReady = false;
    // A video to show is there unless a test says otherwise.
    bool rewardedReady = true;

    bool IsInterstitialLoaded() override { return interstitialReady; }
    bool IsRewardedVideoLoaded() override { return rewardedReady; }
    // The banner it pretends to show at the bottom, in screen pixels.
    float bottomBannerHeight = 0.0f;
    float BannerHeight(BannerPosition at) const override {
        return at == BannerPosition::Bottom ? bottomBannerHeight : 0.0f;
    }

protected:
    void Implementation_LoadBannerAd(BannerPosition at) override { calls.banners.push_back(at); }
    void Implementation_HideBannerAd() override { ++calls.hides; }
    void Implementation_LoadInterstitialAd() override { ++calls.interstitialLoads; }
    void Implementation_ShowInterstitialAd() override { ++calls.interstitialShows; }
    void Implementation_LoadRewardedVideoAd() override { ++calls.rewardedLoads; }
    void Implementation_ShowRewadedVideoAd() override { ++calls.rewardedShows; }
    void Implementation_DestroyAds() override { ++calls.destroys; }
};

class AdManagerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
        app.world().RegisterScene("Ads", [this] {
            ads = GameObject::Create("AdManager")->AddComponent<FakeAdapter>();
            build();
        });
        ASSERT_TRUE(app.Boot("Ads"));
        ASSERT_EQ(AdManager::Instance(), ads);
    }
    // More of the scene, built with the manager.
    std::function<void()> build = [] {};
    HeadlessApp app;
    FakeAdapter* ads = nullptr;
};

// What a run started in a game scene needs first, with a manager of the
// test's own ahead of the game's (which becomes a removed duplicate);
// `fake` is set to it while the scene is built.
inline std::function<void()> PreludeWithTestAds(FakeAdapter*& fake) {
    return [&fake] {
        fake = GameObject::Create("TestAds")->AddComponent<FakeAdapter>();
        BuildPersistentObjects();
    };
}

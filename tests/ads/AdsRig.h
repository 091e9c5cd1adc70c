#pragma once
// The real adapters over the simulated networks: a headless scene with the
// ad manager (and the persistent canvas, for the message popup), the
// networks on their own threads with a clock the test moves.

#include <gtest/gtest.h>

#include <string>

#include "ads/AdUnitsFile.h"
#include "ads/FacebookAdManager.h"
#include "ads/GoogleAdManager.h"
#include "engine/adsim/AdSim.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/SingletonExecutionManager.h"
#include "platform/device.h"
#include "scenes/PersistentCanvasBuilder.h"
#include "tests/ads/FakeAdapter.h"

// An adapter whose protected parts a test may reach.
class OpenGoogleAdManager : public GoogleAdManager {
public:
    using AdManager::GetUnitID;
};

class AdsRig : public ::testing::Test {
protected:
    void SetUp() override {
        AdSim::SetManualClock(true);
        AdSim::SetScreenSize(540, 960);
        AdSim::Configure(config);
        app.world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
        app.world().RegisterScene("Ads", [this] {
            google = GameObject::Create("AdManager")->AddComponent<OpenGoogleAdManager>();
            AdUnitsFile::ApplyTo(*google);
            if (withSecondNetwork) facebook = GameObject::Create("Facebook")->AddComponent<FacebookAdManager>();
            BuildPersistentCanvas();
        });
        ASSERT_TRUE(app.Boot("Ads"));
        ASSERT_EQ(AdManager::Instance(), google);
        Pass(0);
    }
    void TearDown() override {
        AdSim::Configure({});
        Device::SetRuntimePlatform(RuntimePlatform::LinuxPlayer);
    }
    void Use(const AdSim::Config& c) {
        config = c;
        AdSim::Configure(c);
    }
    // The networks' clock moves, everything due is delivered on their
    // threads, then one frame runs what was handed to the frame thread.
    void Pass(double seconds) {
        AdSim::Advance(seconds);
        AdSim::Settle();
        app.StepFrames(1);
    }

    AdSim::Config config{.latency = 0.5, .fill = 1.0, .duration = 5.0, .close = AdSim::CloseMode::Player};
    bool withSecondNetwork = false;
    HeadlessApp app;
    OpenGoogleAdManager* google = nullptr;
    FacebookAdManager* facebook = nullptr;
};

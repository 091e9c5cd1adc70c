#pragma once
// The real adapters over the simulated networks: the networks' own fixture
// (their threads, a clock the test moves) and a headless scene with the ad
// manager and the persistent canvas, for the message popup.

#include <gtest/gtest.h>

#include <string>

#include "ads/AdUnitsFile.h"
#include "ads/FacebookAdManager.h"
#include "ads/GoogleAdManager.h"
#include "engine/adsim/AdSim.h"
#include "tests/adsim/AdSimRig.h"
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

class AdsRig : public AdSimRig {
protected:
    void SetUp() override {
        AdSimRig::SetUp();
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
    // The networks' clock moves, everything due is delivered on their
    // threads, then one frame runs what was handed to the frame thread.
    void Pass(double seconds) {
        AdSimRig::Pass(seconds);
        app.StepFrames(1);
    }

    bool withSecondNetwork = false;
    HeadlessApp app;
    OpenGoogleAdManager* google = nullptr;
    FacebookAdManager* facebook = nullptr;
};

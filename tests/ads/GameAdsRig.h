#pragma once
// The whole game, headless, with the first network's adapter over its
// simulated SDK, with the test's own ad settings; the player's taps are a
// finger's press and release on a control.

#include <gtest/gtest.h>

#include <string>

#include "ads/AdManager.h"
#include "engine/adsim/AdSim.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "localization/Localization.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"
#include "tests/engine_core/TempDir.h"

class GameAdsRig : public ::testing::Test {
protected:
    explicit GameAdsRig(AdSim::Config ads) { AdSim::Configure(ads); }
    void TearDown() override {
        AdSim::Configure({});
        Localization::ResetForTests();
    }

    void Boot(const std::string& scene) {
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        ASSERT_TRUE(app.world().Boot(scene, PreludeFor(scene)));
        app.StepFrames(2);
        ASSERT_NE(AdManager::Instance(), nullptr);
        ASSERT_TRUE(AdManager::Instance()->Initialized);
    }
    // A finger's press and release on the control's centre, then a frame.
    void Press(const std::string& path) {
        ASSERT_TRUE(app.PressAt(path)) << path << " is not an active control";
        app.StepFrames(1);
    }
    // Leaves through a control and waits until the next scene's overlay is gone.
    void Leave(const std::string& path) {
        ASSERT_NO_FATAL_FAILURE(Press(path));
        app.StepSeconds(1.2f);
    }

    TempDataDir dataDir;
    HeadlessApp app;
};

#pragma once
// The game scene, headless, in a fresh data folder with the persistent
// objects (the message popup), opened after the test has set the player's
// coins and purchases, so the panels build with them.

#include <gtest/gtest.h>

#include <functional>

#include "carving/WoodCuttingController.h"
#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "menus/BuyToolPanel.h"
#include "scenes/GameRegistry.h"
#include "tests/engine_core/TempDir.h"

class GamePanels : public ::testing::Test {
protected:
    // `before` runs before the scene is built (prices, purchases, coins).
    void Open(const std::function<void()>& before = {}) {
        if (before) before();
        ASSERT_NO_FATAL_FAILURE(Boot(app));
        wood = WoodCuttingController::Instance();
        ASSERT_NE(wood, nullptr);
        popup = BuyToolPanel::Instance();
        ASSERT_NE(popup, nullptr);
    }
    // Boots the game scene in `run` (a test's own run of a table case).
    static void Boot(HeadlessApp& run) {
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        ASSERT_TRUE(run.world().Boot("SampleScene", PreludeFor("SampleScene")));
        // The first stage shows, its panel builds, lays out and decides scrolling.
        run.StepFrames(4);
    }
    GameObject* At(const std::string& path) const { return FindObjectByPath(path); }
    bool Shown(const std::string& path) const {
        GameObject* go = At(path);
        return go && go->activeInHierarchy();
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(app.Tap(path)) << path;
        app.StepFrames(1);
    }
    // Walks on to the paint stage.
    void ToPaintStage() {
        for (const char* next : {"Canvas/SafeArea/Carve/Next", "Canvas/SafeArea/Smooth/Next", "Canvas/SafeArea/Polish/Next"}) Tap(next);
        app.StepFrames(3);
    }

    TempDataDir dataDir;
    HeadlessApp app;
    WoodCuttingController* wood = nullptr;
    BuyToolPanel* popup = nullptr;
};

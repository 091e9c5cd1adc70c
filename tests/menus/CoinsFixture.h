/*
 * SetUp registers a scene builder and boots it, and the builder stores the labels it makes in the
 * fixture's pointers, so a test can read them straight away. Each label pairs a Text with a
 * CoinText, which lets tests compare how the three placements follow the coin count. The fixture
 * owns only the app; the labels belong to the scene.
 */
#pragma once
// A headless run in a fresh data folder whose scene holds the persistent
// canvas (for the message popup) and three coin labels: one shown, one under
// a hidden panel, and one under a persistent object.

#include <gtest/gtest.h>

#include <memory>

#include "data/PrefsManager.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/SingletonExecutionManager.h"
#include "menus/CoinText.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/PersistentCanvasBuilder.h"
#include "tests/data/DataTestSupport.h"

class CoinsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        app = std::make_unique<HeadlessApp>();
        // Has to be added before Boot, or the startup it hooks into would already be over.
        app->world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
        app->world().RegisterScene("Coins", [this] {
            BuildPersistentCanvas();
            GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
            shown = AddLabel("Shown", canvas->transform());
            GameObject* panel = UI::CreateUIObject("Panel", canvas->transform());
            // Switched off before its label is added, so that CoinText starts out under an
            // inactive parent.
            panel->SetActive(false);
            hiddenPanel = panel;
            hidden = AddLabel("Hidden", panel->transform());
            GameObject* kept = UI::CreateCanvas("KeptCanvas", {1080, 1920}, 0.5f);
            DontDestroyOnLoad(kept);
            persistent = AddLabel("Persistent", kept->transform());
        });
        app->Boot("Coins");
        app->StepFrames(1);
    }
    void TearDown() override {
        // The app goes first, while the data folder is still set up.
        app.reset();
        DataFolderTest::TearDown();
    }

    static Text* AddLabel(const char* name, Transform* parent) {
        GameObject* go = UI::CreateUIObject(name, parent);
        Text* text = go->AddComponent<Text>();
        // A marker that no coin count can equal, so an untouched label is told apart from one
        // showing 0.
        text->SetText("unset");
        go->AddComponent<CoinText>();
        return text;
    }

    std::unique_ptr<HeadlessApp> app;
    Text* shown = nullptr;
    Text* hidden = nullptr;
    Text* persistent = nullptr;
    GameObject* hiddenPanel = nullptr;
};

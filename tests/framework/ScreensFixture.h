#pragma once
// A headless 540 x 960 run whose first scene holds the persistent canvas
// (popups and the loading overlay, as the game builds it) and a game canvas
// with one button under it, so taps can be routed as a player's would be.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/SingletonExecutionManager.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/PersistentCanvasBuilder.h"

// The centre of the element at `path` on screen, where a finger would tap it.
inline Vector2 CentreOf(const std::string& path) {
    GameObject* go = FindObjectByPath(path);
    if (!go) ADD_FAILURE() << "no element at " << path;
    Rect r = go ? static_cast<RectTransform*>(go->transform())->screenRect() : Rect{};
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// A press and a release at the centre of the element at `path`, queued for
// the next frame as a finger's would be.
inline void TapAt(HeadlessApp& app, const std::string& path) {
    Vector2 centre = CentreOf(path);
    app.PointerDown(centre);
    app.PointerUp(centre);
}

class ScreensFixture {
public:
    ScreensFixture() {
        app.world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
        app.world().RegisterScene("First", [this] {
            BuildPersistentCanvas();
            BuildGameButton();
        });
        app.world().RegisterScene("Second", [this] { BuildGameButton(); });
        app.Boot("First");
        app.StepFrames(1);
    }

    void TapAt(const std::string& path) { ::TapAt(app, path); }
    // Loads a registered scene at once and steps into it.
    void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        app.StepFrames(1);
    }

    HeadlessApp app;
    // Taps that reached the game scene's button, and what it does on each.
    int gameTaps = 0;
    std::function<void()> onGameTap;

private:
    void BuildGameButton() {
        GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
        GameObject* go = UI::CreateUIObject("GameButton", canvas->transform());
        static_cast<RectTransform*>(go->transform())->AnchorAt({0.5f, 0.5f}, {0, 0}, {400, 160});
        go->AddComponent<Image>();
        go->AddComponent<Button>()->onClick.Subscribe([this] {
            ++gameTaps;
            if (onGameTap) onGameTap();
        });
    }
};

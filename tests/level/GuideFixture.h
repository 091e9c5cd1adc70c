#pragma once
// The game scene on one data folder that outlives a launch: each Launch()
// starts the game afresh, as a new process would (the preference store is
// read from disk again), so what the hints remembered is seen by the next
// start. Taps and drags go through the headless input, as a finger's do.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "carving/WoodCuttingController.h"
#include "data/PersistentData.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "level/GameSceneManager.h"
#include "level/GuideHints.h"
#include "level/OverCutWarning.h"
#include "platform/render.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"
#include "tests/engine_core/TempDir.h"

class GuideFixture : public ::testing::Test {
protected:
    static constexpr const char* kCarveTool = "Canvas/SafeArea/Carve/Tools/Row/ChiselPointed";
    static constexpr const char* kHintLine = "Canvas/SafeArea/HintCard/Line";

    // Starts the game scene at `width` x `height` on level `level` (1 = the first).
    void Launch(int level = 1, int width = 540, int height = 960) {
        app.reset();
        PlayerPrefs::Reload();
        AndroidManager::ResetForTesting();
        app = std::make_unique<HeadlessApp>(1.0f / 60.0f, width, height);
        RegisterGame(GameStart{.level = level});
        ASSERT_TRUE(app->world().Boot("SampleScene", PreludeFor("SampleScene")));
        // The first stage shows, its panel builds and lays out.
        app->StepFrames(4);
        wood = WoodCuttingController::Instance();
        hints = FindObjectOfType<GuideHints>();
        warning = FindObjectOfType<OverCutWarning>();
        ASSERT_NE(wood, nullptr);
        ASSERT_NE(hints, nullptr);
        ASSERT_NE(warning, nullptr);
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(app->Tap(path)) << path;
        app->StepFrames(2);
    }
    // The line the hint card shows, or "" while it is hidden.
    std::string HintLine() const {
        GameObject* go = FindObjectByPath(kHintLine);
        if (!go || !go->activeInHierarchy()) return "";
        return go->GetComponent<Text>()->text();
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The tool on the lathe, the log's lower surface and axis in world units.
    Vector3 ToolPosition() const { return wood->ActiveTool.Get()->transform()->position(); }
    float LogBottom() const { return wood->_MinPoint->position().y; }
    float Axis() const { return wood->_MaxPoint->position().y; }
    float LogMiddle() const { return (wood->_MinPoint->position().x + wood->_MaxPoint->position().x) * 0.5f; }

    // The world x of the cell with the largest target radius: a cut to the
    // axis there goes below the target whatever the level's shape.
    float ThickestX() const {
        const std::vector<float>& target = wood->targetStrengths();
        std::size_t best = 0;
        for (std::size_t i = 1; i < target.size(); ++i)
            if (target[i] < target[best]) best = i;
        return XOfCell(static_cast<int>(best));
    }
    float XOfCell(int cell) const {
        const int n = static_cast<int>(wood->targetStrengths().size());
        return wood->_MinPoint->position().x + (static_cast<float>(cell) + 0.5f) / static_cast<float>(n) * wood->GetLogWidth();
    }
    // Presses at `from` (screen pixels) and moves the finger by `by` world
    // units in `steps` frames, keeping it down.
    Vector2 Drag(Vector2 from, Vector2 by, int steps) {
        app->PointerDown(from);
        app->StepFrames(1);
        const float perWorld = ScreenOf({1, 0, 0}).x - ScreenOf({0, 0, 0}).x;
        Vector2 at = from;
        for (int i = 1; i <= steps; ++i) {
            at = {from.x + by.x * perWorld * static_cast<float>(i) / static_cast<float>(steps),
                  from.y + by.y * perWorld * static_cast<float>(i) / static_cast<float>(steps)};
            app->PointerMove(at);
            app->StepFrames(1);
        }
        return at;
    }
    // The chisel pushed from where it waits up to the axis at `x` (world),
    // then held in the wood and moved along it for `sweepFrames` frames.
    Vector2 CutDeepAt(float x, int sweepFrames) {
        // Along under the log in the air, then straight up past the axis.
        const Vector3 tool = ToolPosition();
        Vector2 at = Drag(ScreenOf({tool.x, tool.y + 0.2f, 0.0f}), {x - tool.x, 0.0f}, 6);
        Lift(at);
        const Vector3 under = ToolPosition();
        at = Drag(ScreenOf({under.x, under.y + 0.2f, 0.0f}), {0.0f, Axis() - LogBottom() + 2.5f}, 60);
        const float perWorld = ScreenOf({1, 0, 0}).x - ScreenOf({0, 0, 0}).x;
        for (int i = 0; i < sweepFrames; ++i) {
            at.x += 0.02f * perWorld;
            app->PointerMove(at);
            app->StepFrames(1);
        }
        return at;
    }
    void Lift(Vector2 at) {
        app->PointerUp(at);
        app->StepFrames(1);
    }

    TempDataDir dataDir;
    std::unique_ptr<HeadlessApp> app;
    WoodCuttingController* wood = nullptr;
    GuideHints* hints = nullptr;
    OverCutWarning* warning = nullptr;
};

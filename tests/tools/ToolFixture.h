#pragma once
// The game scene, headless, with a tool built in code and helpers to drag it
// in world units through the real pointer path.

#include <gtest/gtest.h>

#include "carving/WoodCuttingController.h"
#include "engine/headless/HeadlessApp.h"
#include "data/PrefsManager.h"
#include "framework/AndroidManager.h"
#include "platform/animation.h"
#include "platform/device.h"
#include "scenes/GameRegistry.h"
#include "tests/engine_core/TempDir.h"
#include "tools/ChiselTool.h"
#include "tools/PaintTool.h"

class ToolFixture : public ::testing::Test {
protected:
    ToolFixture() = default;
    // A game running at frames of `frameTime` seconds instead of 60 a second.
    explicit ToolFixture(float frameTime) : app(frameTime) {}

    void SetUp() override {
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        ASSERT_TRUE(app.world().Boot("SampleScene", PreludeFor("SampleScene")));
        app.StepFrames(1);
        wood = WoodCuttingController::Instance();
        ASSERT_NE(wood, nullptr);
    }

    // A tool like the authored ones: head 0.4 wide and 0.3 high above the
    // tool's origin, a sprite renderer for the head and an effect child.
    template <class T>
    T* PlaceTool(float hardness, Vector3 at) {
        GameObject* go = GameObject::Create("Tool");
        go->transform()->SetPosition(at);
        T* tool = go->AddComponent<T>();
        tool->_MoveHardness = hardness;
        GameObject* start = GameObject::Create("_ChiselStart", go->transform());
        start->transform()->SetLocalPosition({-0.2f, 0.0f, 0.0f});
        GameObject* end = GameObject::Create("_ChiselEnd", go->transform());
        end->transform()->SetLocalPosition({0.2f, 0.3f, 0.0f});
        tool->_ChiselStart = start->transform();
        tool->_ChiselEnd = end->transform();
        GameObject* head = GameObject::Create("Head", go->transform());
        auto* sprite = head->AddComponent<SpriteRenderer>();
        sprite->sprite = Resources::LoadSprite("sprites/tools/chisel_flat_head.png");
        tool->_SpriteRenderer = sprite;
        GameObject* vfx = GameObject::Create("Vfx", go->transform());
        tool->_Vfx = vfx->AddComponent<ParticleSystem>();
        vfx->AddComponent<SpriteRenderer>();
        return tool;
    }

    Vector2 Screen(Vector3 world) const {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Down(Vector3 world) {
        app.PointerDown(Screen(world));
        app.StepFrames(1);
    }
    void MoveTo(Vector3 world) {
        app.PointerMove(Screen(world));
        app.StepFrames(1);
    }
    void Up(Vector3 world) {
        app.PointerUp(Screen(world));
        app.StepFrames(1);
    }
    // The log's lower surface, where a head starts to touch the wood.
    float LogBottom() const { return wood->_MinPoint->position().y; }

    TempDataDir dataDir;
    HeadlessApp app;
    WoodCuttingController* wood = nullptr;
};

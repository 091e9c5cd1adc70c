#pragma once
// The game scene itself, headless, with a free mark for a tool head's top:
// for tests of the authored carving content (mesh, pictures, levels).

#include <functional>

#include "carving/WoodCuttingController.h"
#include "engine/headless/HeadlessApp.h"
#include "platform/scene.h"
#include "scenes/SampleScene.h"

struct GameScene {
    HeadlessApp app;
    WoodCuttingController* controller = nullptr;
    Transform* top = nullptr;
    Mesh* mesh = nullptr;

    // Builds the game scene; `beforeStart` may change the scene data.
    explicit GameScene(const std::function<void(WoodCuttingController&)>& beforeStart = {}) {
        SceneManager::RegisterScene("SampleScene", BuildSampleScene);
        app.Boot("SampleScene");
        controller = FindObjectOfType<WoodCuttingController>();
        if (beforeStart) beforeStart(*controller);
        app.StepFrames(1);
        top = GameObject::Create("ChiselTop")->transform();
        mesh = controller->logMeshFilter->mesh();
    }
    float Bottom() const { return controller->_MinPoint->position().y; }
    float X(float position) const {
        return controller->_MinPoint->position().x + position * controller->GetLogWidth();
    }
};

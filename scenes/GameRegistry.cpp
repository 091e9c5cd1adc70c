#include "scenes/GameRegistry.h"

#include "framework/SingletonExecutionManager.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/PersistentObjects.h"
#include "scenes/SampleScene.h"

namespace {

// The first scene until the splash screen exists: the persistent objects, a
// camera and a title object.
void BuildSplash() {
    BuildPersistentObjects();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    GameObject::Create("Title");
}

}  // namespace

void RegisterGame(const GameStart&) {
    SceneManager::RegisterScene("Splash", BuildSplash);
    SceneManager::RegisterScene("SampleScene", BuildSampleScene);
    Application::AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
}

std::string FirstSceneName() { return "Splash"; }

std::function<void()> PreludeFor(const std::string& scene) {
    if (scene == FirstSceneName()) return {};
    return BuildPersistentObjects;
}

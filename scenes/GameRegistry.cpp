#include "scenes/GameRegistry.h"

#include "platform/render.h"
#include "platform/scene.h"

namespace {

// The first scene until the splash screen exists: a camera and a title object.
void BuildSplash() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    GameObject::Create("Title");
}

}  // namespace

void RegisterGame(const GameStart&) { SceneManager::RegisterScene("Splash", BuildSplash); }

std::string FirstSceneName() { return "Splash"; }

std::function<void()> PreludeFor(const std::string&) { return {}; }

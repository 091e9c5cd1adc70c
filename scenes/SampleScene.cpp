#include "scenes/SampleScene.h"

#include "platform/render.h"
#include "platform/scene.h"

void BuildSampleScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform()->SetPosition({0, 0, -10});
}

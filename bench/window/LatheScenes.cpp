/*
 * Feeds a chisel's path to the world as pointer events, and copies the look of the log so that a
 * second scene can show it without the rest of the game. Begin picks the tool and the limits of
 * the sweep, each Step queues one event ahead of a frame, and End lifts the finger. CaptureLogLook
 * has to succeed while the game scene is up before RegisterLogAlone is of use, since the
 * registered builder clones the captured material.
 */
#include "bench/window/LatheScenes.h"

#include <algorithm>

#include "carving/WoodCuttingController.h"
#include "engine/core/World.h"
#include "framework/TemplateLibrary.h"
#include "platform/scene.h"
#include "scenes/LogMesh.h"
#include "tools/Tool.h"

namespace {

constexpr const char* kChisel = "Tool_ChiselPointed";
constexpr float kDepth = 0.6f;            // how far into the log the sweep rises
constexpr float kRisePerFrame = 0.0009f;  // reaches kDepth in about 660 frames

// A chisel already in the scene: a tool whose object is named after the template.
Tool* FindChisel() {
    for (Tool* t : FindObjectsOfType<Tool>())
        if (t->gameObject()->name().find("ChiselPointed") != std::string::npos) return t;
    return nullptr;
}

}  // namespace

Vector2 ChiselDriver::Screen(Vector3 world) const {
    Vector3 s = Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool ChiselDriver::Begin(std::string& error) {
    WoodCuttingController* wood = WoodCuttingController::Instance();
    if (!wood || !wood->_MinPoint || !wood->_MaxPoint || !Camera::main()) {
        error = "the scene has no carving controller with its end marks, or no camera";
        return false;
    }
    // The sweep turns 0.3 units inside the end marks: marks at -2 and 2 give a range from -1.7 to
    // 1.7.
    left_ = wood->_MinPoint->position().x + 0.3f;
    right_ = wood->_MaxPoint->position().x - 0.3f;
    bottom_ = wood->_MinPoint->position().y;
    // The start lies 0.45 below bottom_. At kRisePerFrame that gap takes 500 moves, and the rise
    // from bottom_ to kDepth about 667 more.
    Vector3 start{left_, bottom_ - 0.45f, 0.0f};
    tool_ = FindChisel();
    if (tool_) {
        how_ = "found in the scene";
        tool_->transform()->SetPosition(start);
    } else {
        Template chisel = TemplateLibrary::Find(kChisel);
        if (!chisel) {
            error = std::string("no template ") + kChisel;
            return false;
        }
        GameObject* go = Instantiate(chisel, start, Quaternion{});
        tool_ = go ? go->GetComponent<Tool>() : nullptr;
        if (!tool_) {
            error = std::string(kChisel) + " has no Tool";
            return false;
        }
        how_ = "instantiated from its template";
    }
    // Other tools would follow the same finger.
    for (Tool* t : FindObjectsOfType<Tool>())
        if (t != tool_) t->gameObject()->SetActive(false);
    tool_->_MoveHardness = 0.0f;  // one to one, so the head goes where the finger says
    dx_ = 0.03f;
    pressed_ = false;
    return true;
}

void ChiselDriver::Step() {
    if (!tool_) return;
    if (!pressed_) {
        // The finger lands on the tool where its start left it.
        finger_ = tool_->transform()->position();
        world_.input().PushPointer(InputState::PointerEvent::Down, Screen(finger_));
        pressed_ = true;
        // The press has a frame to itself and is not counted, so after 100 Steps frames() is 99.
        return;
    }
    // Step runs ahead of its frame, so the contact read here is the one the previous frame left.
    if (WoodCuttingController* wood = WoodCuttingController::Instance(); wood && wood->IsContacting()) ++cutting_;
    ++frames_;
    finger_.x += dx_;
    // The finger passes a limit by less than one step before it turns: with right_ at 1.7,
    // reaching 1.71 flips dx_ and the next Step gives 1.68.
    if (finger_.x > right_ || finger_.x < left_) dx_ = -dx_;
    // Once the cap is reached, the sweep goes on sideways at that height.
    finger_.y = std::min(finger_.y + kRisePerFrame, bottom_ + kDepth);
    world_.input().PushPointer(InputState::PointerEvent::Move, Screen(finger_));
}

void ChiselDriver::End() {
    if (tool_) world_.input().PushPointer(InputState::PointerEvent::Up, Screen(finger_));
    // Later Steps do nothing until Begin has set a tool again. The frame counts are kept, so a
    // second sweep adds to the first.
    tool_ = nullptr;
}

bool CaptureLogLook(LogLook& look) {
    WoodCuttingController* wood = WoodCuttingController::Instance();
    Renderer* renderer = wood ? wood->LogRenderer.Get() : nullptr;
    Camera* camera = Camera::main();
    if (!renderer || !renderer->material() || !camera) return false;
    // A clone, so that later changes to the game's own material do not alter the look.
    look.material = renderer->material()->Clone();
    Transform* t = renderer->transform();
    look.position = t->position();
    look.rotation = t->rotation();
    // The world scale, because the log in the new scene is given no parent and takes this as its
    // local scale.
    look.scale = t->lossyScale();
    look.cameraPosition = camera->transform()->position();
    look.orthographicSize = camera->orthographicSize;
    look.background = camera->backgroundColor;
    if (auto* filter = renderer->GetComponent<MeshFilter>(); filter && filter->mesh())
        look.vertexCount = filter->mesh()->vertexCount();
    return true;
}

void RegisterLogAlone(const LogLook& look) {
    // The look is captured by value, since the builder runs at a later load, when the caller's
    // LogLook may be gone.
    SceneManager::RegisterScene("LogAlone", [look] {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        auto* cam = camera->AddComponent<Camera>();
        cam->orthographicSize = look.orthographicSize;
        cam->backgroundColor = look.background;
        camera->transform()->SetPosition(look.cameraPosition);

        GameObject* log = GameObject::Create("Log");
        log->transform()->SetPosition(look.position);
        log->transform()->SetRotation(look.rotation);
        log->transform()->SetLocalScale(look.scale);
        log->AddComponent<MeshFilter>()->sharedMesh = BuildLogMesh(GameLogMeshShape());
        // Each load gets its own clone, so changes to one scene's material do not reach the next.
        log->AddComponent<MeshRenderer>()->SetMaterial(look.material->Clone());
    });
}

/*
 * Picks the camera to draw with and converts points between the world and the screen for an
 * orthographic view. Half the visible height is orthographicSize, and half the width is that times
 * the screen's aspect; the projection and both point conversions rely on the same two extents and
 * must change together. Cameras enlist with the current World while they exist, and main()
 * searches that list.
 */
#include "engine/core/World.h"
#include "platform/input.h"
#include "platform/render.h"

Camera::Camera() { World::Enlist(this); }
Camera::~Camera() { World::Delist(this); }

// An active camera tagged MainCamera wins at once; otherwise the first active one in the list
// serves, and null means that none is active.
Camera* Camera::main() {
    Camera* fallback = nullptr;
    for (Camera* camera : World::Current().Enlisted<Camera>()) {
        if (!camera->isActiveAndEnabled()) continue;
        if (camera->gameObject()->tag() == "MainCamera") return camera;
        if (!fallback) fallback = camera;
    }
    return fallback;
}

Matrix4x4 Camera::viewMatrix() const {
    // The camera looks along its forward (+z); the view flips z so that GL's
    // clip space (looking down -z) sees what lies in front of the camera.
    Transform* t = transform();
    Quaternion inv = t->rotation().Inverse();
    // Undoing a pose means rotating the negated position by the inverse rotation, so p is the
    // world's origin as the camera sees it. The object's scale is left out.
    Vector3 p = inv * -t->position();
    Matrix4x4 view = Matrix4x4::TRS(p, inv, {1, 1, 1});
    Matrix4x4 flip = Matrix4x4::TRS({}, Quaternion::Identity(), {1, 1, -1});
    return flip * view;
}

Matrix4x4 Camera::projectionMatrix() const {
    float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    float h = orthographicSize;
    return Matrix4x4::Ortho(-h * aspect, h * aspect, -h, h, nearClipPlane, farClipPlane);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    float h = orthographicSize;
    // Pixels become -1 to 1 across the screen. On a 200 by 100 screen with size 5, x = 150 gives
    // 0.5, which is 5 units right of the camera.
    float nx = screen.x / static_cast<float>(Screen::width()) * 2.0f - 1.0f;
    float ny = screen.y / static_cast<float>(Screen::height()) * 2.0f - 1.0f;
    Vector3 local{nx * h * aspect, ny * h, screen.z};
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    float h = orthographicSize;
    Vector3 local = transform()->rotation().Inverse() * (world - transform()->position());
    float nx = local.x / (h * aspect);
    float ny = local.y / h;
    return {(nx + 1.0f) * 0.5f * static_cast<float>(Screen::width()),
            (ny + 1.0f) * 0.5f * static_cast<float>(Screen::height()), local.z};
}

/*
 * Works out the camera's half-height, its height in the world and the tool point's height from the
 * screen's shape, at Awake and again after each frame's updates.
 */
#include "scenes/LatheFraming.h"

#include "platform/input.h"

float LatheFraming::HalfHeightFor(float halfHeight, float narrowestAspect, float aspect) {
    // A zero aspect must not reach the division. At 540x1170 the aspect is about 0.46, so 6.5
    // grows to about 7.92.
    if (aspect <= 0.0f || aspect >= narrowestAspect) return halfHeight;
    return halfHeight * narrowestAspect / aspect;
}

void LatheFraming::Awake() { Frame(); }

void LatheFraming::LateUpdate() { Frame(); }

void LatheFraming::Frame() {
    auto* camera = GetComponent<Camera>();
    if (!camera || Screen::height() <= 0) return;
    // Read once, before the camera is first moved; later its position may be the landscape one.
    if (!sawAuthored_) {
        authoredY_ = transform()->position().y;
        sawAuthored_ = true;
    }
    const bool landscape = Screen::width() > Screen::height();
    float size = 0.0f, y = authoredY_, toolY = _ToolPointY;
    if (landscape && _LandscapeRoom.y > _LandscapeRoom.x && _LandscapeBand.y > _LandscapeBand.x) {
        // The band's top at the room's top, its bottom at the room's bottom.
        size = (_LandscapeBand.y - _LandscapeBand.x) / (2.0f * (_LandscapeRoom.y - _LandscapeRoom.x));
        // With the default band and room, size is 5.8 / 1.24, about 4.68, and y about -0.73.
        y = _LandscapeBand.y - size * (2.0f * _LandscapeRoom.y - 1.0f);
        toolY = _LandscapeToolPointY;
    } else {
        const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
        size = HalfHeightFor(_HalfHeight, _NarrowestAspect, aspect);
    }
    if (camera->orthographicSize != size) camera->orthographicSize = size;
    Vector3 at = transform()->position();
    if (at.y != y) transform()->SetPosition({at.x, y, at.z});
    if (Transform* point = _ToolPoint.Get()) {
        Vector3 local = point->localPosition();
        if (local.y != toolY) point->SetLocalPosition({local.x, toolY, local.z});
    }
}

/*
 * Recomputes the camera's orthographic size from the screen's shape on waking and again in each
 * LateUpdate.
 */
#include "scenes/LatheFraming.h"

#include "platform/input.h"

float LatheFraming::HalfHeightFor(float halfHeight, float narrowestAspect, float aspect) {
    if (aspect <= 0.0f || aspect >= narrowestAspect) return halfHeight;
    // Half the width is half-height times aspect, so this keeps it constant: at aspect 0.45, 6.5 *
    // 0.5625 / 0.45 = 8.125.
    return halfHeight * narrowestAspect / aspect;
}

void LatheFraming::Awake() { Frame(); }

void LatheFraming::LateUpdate() { Frame(); }

void LatheFraming::Frame() {
    auto* camera = GetComponent<Camera>();
    if (!camera || Screen::height() <= 0) return;
    const float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
    const float size = HalfHeightFor(_HalfHeight, _NarrowestAspect, aspect);
    if (camera->orthographicSize != size) camera->orthographicSize = size;
}

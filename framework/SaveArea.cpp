/*
 * Turns the screen's safe area into offsets on its own rectangle. Fit settles the canvas scale,
 * measures the canvas, then applies what OffsetsFor computes. LateUpdate repeats it when the
 * screen differs from the recorded one.
 */
#include "framework/SaveArea.h"

#include "framework/ScaleModifier.h"
#include "platform/input.h"
#include "platform/log.h"

SaveArea::Offsets SaveArea::OffsetsFor(Vector2 canvasSize, Vector2 screen, Rect safe) {
    if (screen.x <= 0 || screen.y <= 0) return {};
    const float kx = canvasSize.x / screen.x;
    const float ky = canvasSize.y / screen.y;
    const float xMax = safe.x + safe.width, yMax = safe.y + safe.height;
    // Canvas 1080x1920 on a 540x960 screen gives ky = 2; a safe area ending at y = 910 gives an
    // upper offset of 2 * (910 - 960) = -100.
    return {{kx * safe.x, ky * safe.y}, {kx * (xMax - screen.x), ky * (yMax - screen.y)}};
}

void SaveArea::LateUpdate() {
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (screen != fittedScreen_ || !(Screen::safeArea() == fittedSafe_)) Fit();
}

void SaveArea::Fit() {
    // Recorded before the early return, so a missing canvas warns once per screen change, not
    // every frame.
    fittedScreen_ = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    fittedSafe_ = Screen::safeArea();
    rectTransform = dynamic_cast<RectTransform*>(transform());
    RectTransform* canvasRect = _CanvasRect.Get();
    if (!rectTransform || !canvasRect) {
        Debug::LogWarning(gameObject()->name() + " has a SaveArea without a canvas rectangle; it keeps its size");
        return;
    }
    // The scale decides the canvas size in units, and so every inset: it is
    // settled before anything is measured.
    if (auto* modifier = canvasRect->gameObject()->GetComponent<ScaleModifier>()) {
        // Apply acts only the first time; on later fits Follow picks up the new size.
        modifier->Apply();
        modifier->Follow();
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(canvasRect);
    const Offsets offsets = OffsetsFor(canvasRect->size(), fittedScreen_, fittedSafe_);
    rectTransform->SetOffsetMax(offsets.max);
    rectTransform->SetOffsetMin(offsets.min);
    // Starts later in this frame see the controls where they will be drawn.
    LayoutRebuilder::ForceRebuildLayoutImmediate(canvasRect);
}

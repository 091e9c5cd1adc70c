#pragma once
// Shrinks its rectangle, stretched over its parent by the scene, to the
// screen's safe area (clear of notches and rounded corners), before its
// first frame, and again whenever the screen's size or safe area changes (a
// phone turned, a browser's page or a window resized).

#include "platform/scene.h"
#include "platform/ui.h"

class SaveArea : public Component {
public:
    // Scene data: the root rectangle of the canvas.
    Ref<RectTransform> _CanvasRect;
    // Its own rectangle, looked up when it acts.
    RectTransform* rectTransform = nullptr;

    // The offsets (canvas units) that make a rectangle stretched over a
    // canvas of `canvasSize` units cover `safe` (pixels, origin bottom-left)
    // on a screen of `screen` pixels: lower-left zero or more, upper-right
    // zero or less.
    struct Offsets {
        Vector2 min, max;
    };
    static Offsets OffsetsFor(Vector2 canvasSize, Vector2 screen, Rect safe);

    std::string TypeName() const override { return "SaveArea"; }

protected:
    // Runs once, at the start of its first frame. The canvas's ScaleModifier
    // acts first (it is asked to here if it has not yet) and the canvas is
    // laid out again, so the canvas size read is the one the frame draws at.
    void Start() override { Fit(); }
    // Every frame, before the layout pass: fits again after a change.
    void LateUpdate() override;

private:
    void Fit();
    Vector2 fittedScreen_{};
    Rect fittedSafe_{};
};

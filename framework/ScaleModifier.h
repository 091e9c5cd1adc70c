#pragma once
// Chooses whether the canvas scales with the screen's width or its height:
// a screen narrower than 9:16 matches the width (so nothing leaves its
// sides), 9:16 and wider the height. It chooses before the first frame and
// again whenever the screen changes size (a phone turned, a browser's page
// or a window resized), so a screen on show is laid out for its new shape.

#include "platform/scene.h"
#include "platform/ui.h"

class ScaleModifier : public Component {
public:
    // The UI scaler on its own object, looked up when it acts.
    CanvasScaler* canvasScaler = nullptr;

    // Narrower than this (width over height) matches the width.
    static constexpr float kNarrowAspect = 0.5625f;
    // The match value for a screen of that size: 0 (width) or 1 (height).
    static float MatchFor(int screenWidth, int screenHeight);

    // Sets the match and lays the canvas out again at once; acts only the
    // first time it is called. Its Start calls it, and so does every
    // SaveArea of the canvas before it measures, so the safe-area insets are
    // always taken with the final scale whichever of them starts first.
    void Apply();
    bool applied() const { return applied_; }
    // Chooses again when the screen's size is no longer the one the last
    // choice was made for; its LateUpdate calls it, and so does every
    // SaveArea of the canvas before it measures again.
    void Follow();

    std::string TypeName() const override { return "ScaleModifier"; }

protected:
    // Runs once, before the canvas's first frame is drawn.
    void Start() override { Apply(); }
    // Every frame, before the layout pass.
    void LateUpdate() override { Follow(); }

private:
    bool applied_ = false;
    int width_ = 0, height_ = 0;  // the screen the last choice was made for
};

#pragma once
// Frames the game scene's camera on the lathe for the screen's shape. Upright
// the view is authored at a half-height for 9:16; on a narrower (taller)
// screen the view widens to what 9:16 shows across and grows in height
// instead, so the headstock and tailstock are not cut further than there;
// 9:16 keeps the authored half-height. On its side a screen is short, and
// the authored view would show the log a third of its upright size: there
// the camera closes in until a band of the world (the lathe's top down to
// the foot of a waiting tool) fills the room between the top controls and
// the tool area, and the tool point moves up below the log, so a tool put
// in the hand shows whole above the tool area.

#include "platform/render.h"
#include "platform/scene.h"

class LatheFraming : public Component {
public:
    // ---- scene data ----
    float _HalfHeight = 6.5f;           // world units from the view's middle to its top at 9:16 and narrower
    float _NarrowestAspect = 0.5625f;   // width / height below which the width is kept instead
    // On its side: the world band (lowest, highest y) to show, and the room
    // it fills, as shares of the screen's height from its bottom edge.
    Vector2 _LandscapeBand{-2.6f, 3.2f};
    Vector2 _LandscapeRoom{0.30f, 0.92f};
    // The point new tools appear at, and its local height upright and on its side.
    Ref<Transform> _ToolPoint;
    float _ToolPointY = 0.0f;
    float _LandscapeToolPointY = 0.0f;

    // The half-height that shows this screen shape upright as the rules above say.
    static float HalfHeightFor(float halfHeight, float narrowestAspect, float aspect);

    std::string TypeName() const override { return "LatheFraming"; }

protected:
    // The camera is framed before any first frame's step reads it (tools
    // turn the pointer into world points from the start).
    void Awake() override;
    // A window can change its shape at any time.
    void LateUpdate() override;

private:
    void Frame();
    float authoredY_ = 0.0f;  // the camera's own height, upright
    bool sawAuthored_ = false;
};

#pragma once
// Frames the game scene's camera on the lathe for the screen's shape: the
// view is authored at a half-height for 9:16; on a narrower (taller) screen
// the view widens to what 9:16 shows across and grows in height instead, so
// the headstock and tailstock are not cut further than there. 9:16 and
// wider screens keep the authored half-height.

#include "platform/render.h"
#include "platform/scene.h"

class LatheFraming : public Component {
public:
    // ---- scene data ----
    float _HalfHeight = 6.5f;           // world units from the view's middle to its top at 9:16 and wider
    float _NarrowestAspect = 0.5625f;   // width / height below which the width is kept instead

    // The half-height that shows this screen shape as the rules above say.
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
};

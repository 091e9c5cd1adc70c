#pragma once
// One star icon of the level complete panel (and of the level buttons): its
// picture is tinted in one colour when earned and another when not.

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"

class Star : public Component {
public:
    // ---- scene data ----
    Ref<Image> _StarImage;
    Color _DisabledColor{0.35f, 0.30f, 0.27f, 0.9f};
    Color _EnabledColor{1.0f, 0.80f, 0.22f, 1.0f};

    void EnableStar();
    void DisableStar();
    std::string TypeName() const override { return "Star"; }
};

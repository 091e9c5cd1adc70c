#pragma once
// A toggle button that shows an object and a highlight while it is the
// active member of its group.

#include "menus/ToggleButton.h"
#include "platform/ui.h"

class CarvingToolToggle : public ToggleButton {
public:
    // Scene data.
    Ref<GameObject> _ObjectToActivate;
    Ref<Image> _ActiveImage;

    void OnActivate() override;
    void OnDeactivate() override;
    std::string TypeName() const override { return "CarvingToolToggle"; }
};

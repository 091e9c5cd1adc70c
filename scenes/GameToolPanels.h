#pragma once
// The game scene's tool panels, one stage area per stage of a level along
// the bottom: carve (the chisels), smooth, polish and paint (the brushes,
// with the paint colours in a row above, on its side above and to the
// right, clear of the brush waiting at the tool point). Each area has its step and title,
// a tool panel of its stage's tool category with arrows for when its
// buttons overflow, and a Next button. The areas are built hidden: the
// scene's manager shows the first at its start, when the tool list is bound,
// and each panel builds its buttons the first time it is shown.

#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

class MenuLayout;

namespace GameToolPanels {

struct StageArea {
    std::string category;
    GameObject* area = nullptr;
    Button* next = nullptr;
};

// Builds the areas under `canvas`, in stage order; `layout` places what
// stands elsewhere on its side.
std::vector<StageArea> Build(Transform* canvas, MenuLayout* layout);

// The button templates the panels copy (for tests that build panels of their own).
Template ToolButtonTemplate();
Template ColorButtonTemplate();

}  // namespace GameToolPanels

/*
 * Each update asks whether the object's button matches what the lathe holds, and touches the mark
 * and the plate only when that answer differs from the one last shown.
 */
#include "scenes/ToolChoiceMark.h"

#include "carving/WoodCuttingController.h"
#include "menus/BasicToolButton.h"
#include "menus/ColorToolButton.h"
#include "tools/PaintTool.h"

bool ToolChoiceMark::Chosen() const {
    WoodCuttingController* wood = WoodCuttingController::Instance();
    GameObject* held = wood ? wood->ActiveTool.Get() : nullptr;
    if (!held) return false;
    if (auto* tool = GetComponent<BasicToolButton>()) return tool->equipped() == held;
    if (auto* colour = GetComponent<ColorToolButton>())
        return held->GetComponent<PaintTool>() && wood->PaintColor == colour->color();
    return false;
}

void ToolChoiceMark::Update() {
    const int chosen = Chosen() ? 1 : 0;
    // shown_ starts at -1, which equals neither answer, so the first update passes this check and
    // sets both visuals.
    if (chosen == shown_) return;
    shown_ = chosen;
    if (GameObject* mark = _Mark.Get()) mark->SetActive(chosen);
    if (Image* plate = _Plate.Get()) plate->color = chosen ? _Chosen : _Idle;
}

/*
 * Forwards each work step to the carving controller, if there is one, and tints the tool.
 */
#include "tools/PaintTool.h"

#include "carving/WoodCuttingController.h"

void PaintTool::Start() {
    // Must come first: it resets PaintColor to white, which is read next.
    Tool::Start();
    if (WoodCuttingController* wood = WoodCuttingController::Instance()) OnChangeColor(wood->PaintColor);
    if (_Vfx) _Vfx->Stop();
}

void PaintTool::ExecuteTool() {
    if (WoodCuttingController* wood = WoodCuttingController::Instance()) wood->ExecutePaintWood(transform()->position());
}

void PaintTool::OnChangeColor(Color color) {
    if (_Vfx) _Vfx->startColor = color;
    if (_PaintLayer) _PaintLayer->color = color;
}

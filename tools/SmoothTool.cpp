/*
 * Smooths at the tool's position each step, given a controller.
 */
#include "tools/SmoothTool.h"

#include "carving/WoodCuttingController.h"

void SmoothTool::ExecuteTool() {
    if (WoodCuttingController* wood = WoodCuttingController::Instance()) wood->ExecuteSmooth(transform()->position());
}

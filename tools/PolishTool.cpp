/*
 * Polishes at the tool's position each step, provided a controller exists.
 */
#include "tools/PolishTool.h"

#include "carving/WoodCuttingController.h"

void PolishTool::ExecuteTool() {
    if (WoodCuttingController* wood = WoodCuttingController::Instance()) wood->ExecutePolishMove(transform()->position());
}

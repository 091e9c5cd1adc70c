/*
 * Cuts at the tool's position on each work step, and drives haptics and the chip effect during
 * contact.
 */
#include "tools/ChiselTool.h"

#include "carving/WoodCuttingController.h"
#include "framework/AndroidManager.h"
#include "platform/time.h"

void ChiselTool::ExecuteTool() {
    if (WoodCuttingController* wood = WoodCuttingController::Instance()) wood->ExecuteChiselMove(transform()->position());
}

void ChiselTool::VfxUpdate() {
    // At 60 frames a second 0.02 falls to 0.003, then -0.013, so every second frame pulses.
    if (timer < 0.0f) {
        AndroidManager::HapticFeedback();
        timer = executeTimeDelay;
    }
    timer -= Time::DeltaTime();
    if (!_vfxRenderer && _Vfx) _vfxRenderer = _Vfx->GetComponent<Renderer>();
    WoodCuttingController* wood = WoodCuttingController::Instance();
    if (_vfxRenderer && _vfxRenderer->material() && wood)
        _vfxRenderer->material()->SetFloat("_Lerp", wood->GetLevelOfCarve());
}

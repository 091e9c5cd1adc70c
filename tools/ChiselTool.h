#pragma once
// Cuts the log where its head reaches, with haptic pulses while it cuts and
// the cut depth handed to its chip effect as "_Lerp".

#include "tools/Tool.h"

class ChiselTool : public Tool {
public:
    void ExecuteTool() override;
    float executeTimeDelay = 0.02f;  // seconds of frame time between haptic pulses

protected:
    void VfxUpdate() override;

private:
    Ref<Renderer> _vfxRenderer;
    float timer = 0.0f;
};

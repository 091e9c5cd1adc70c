#pragma once
// The vibration control: a label that says "ON" or "OFF", and a tap that
// switches the chisel's pulse. Each time it is shown it writes the current
// choice back to the preference store and to the vibration gate.

#include <string>

#include "platform/ui.h"

class HapticFeedbackSetting : public Component {
public:
    // Scene data.
    Text* _StatusText = nullptr;

    void Button_OnHapticFeedbackClick();
    std::string TypeName() const override { return "HapticFeedbackSetting"; }

protected:
    void OnEnable() override;

private:
    void EnableHaptics();
    void DisableHaptics();
    void ShowStatus(const std::string& key);
};

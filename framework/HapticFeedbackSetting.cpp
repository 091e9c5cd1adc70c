/*
 * Showing the control and tapping it both start from the stored choice, then run the same enable
 * or disable step, which updates label, store and vibration gate together.
 */
#include "framework/HapticFeedbackSetting.h"

#include "framework/AndroidManager.h"
#include "framework/StoredSwitch.h"

void HapticFeedbackSetting::OnEnable() {
    if (StoredSwitch::IsOn(StoredSwitch::kHaptics))
        EnableHaptics();
    else
        DisableHaptics();
}

void HapticFeedbackSetting::Button_OnHapticFeedbackClick() {
    // The stored value decides, not the label, so a tap works even without a label.
    if (StoredSwitch::IsOn(StoredSwitch::kHaptics))
        DisableHaptics();
    else
        EnableHaptics();
}

void HapticFeedbackSetting::EnableHaptics() {
    ShowStatus("ON");
    StoredSwitch::Store(StoredSwitch::kHaptics, true);
    AndroidManager::EnableHapticFeedback();
}

void HapticFeedbackSetting::DisableHaptics() {
    ShowStatus("OFF");
    StoredSwitch::Store(StoredSwitch::kHaptics, false);
    AndroidManager::DisableHapticFeedback();
}

void HapticFeedbackSetting::ShowStatus(const std::string& key) {
    if (_StatusText) _StatusText->SetText(key);
}

#include "framework/AndroidManager.h"

#include "data/PrefsManager.h"
#include "platform/device.h"

bool AndroidManager::HapticFeedback() {
    if (!setUp_) {
        setUp_ = true;
        _hapticFeedbackEnabled = PrefsManager::GetHapticFeedbackToggleStatus();
    }
    if (!_hapticFeedbackEnabled) return false;
    Handheld::Vibrate();
    return true;
}

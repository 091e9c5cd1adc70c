/*
 * Loads the stored haptics switch once, at the first pulse request, and vibrates only while it is
 * on.
 */
#include "framework/AndroidManager.h"

#include "framework/StoredSwitch.h"
#include "platform/device.h"

bool AndroidManager::HapticFeedback() {
    if (!setUp_) {
        setUp_ = true;
        _hapticFeedbackEnabled = StoredSwitch::IsOn(StoredSwitch::kHaptics);
    }
    if (!_hapticFeedbackEnabled) return false;
    Handheld::Vibrate();
    return true;
}

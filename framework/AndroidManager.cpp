#include "framework/AndroidManager.h"

#include "platform/device.h"
#include "platform/storage.h"

namespace {
// The player's haptics switch as the settings store it: 1 is on, anything
// else (or no key, on a fresh install) is off. The data folder's PrefsManager
// writes the same key; framework/ sits below data/, so it reads the store itself.
bool StoredHapticsSwitch() { return PlayerPrefs::GetInt("HapticToggle", 0) == 1; }
}  // namespace

bool AndroidManager::HapticFeedback() {
    if (!setUp_) {
        setUp_ = true;
        _hapticFeedbackEnabled = StoredHapticsSwitch();
    }
    if (!_hapticFeedbackEnabled) return false;
    Handheld::Vibrate();
    return true;
}

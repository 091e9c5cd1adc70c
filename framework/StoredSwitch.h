#pragma once
// The player's on/off choices as the preference store keeps them: 1 is on,
// any other value (or no key, on a fresh install) is off. The data folder's
// PrefsManager reads and writes the same keys; framework/ sits below data/,
// so the settings controls and the vibration gate use these.

#include <string>

#include "platform/storage.h"

namespace StoredSwitch {

inline const std::string kSound = "SoundToggle";
inline const std::string kHaptics = "HapticToggle";

inline bool IsOn(const std::string& key) { return PlayerPrefs::GetInt(key, 0) == 1; }
inline void Store(const std::string& key, bool on) { PlayerPrefs::SetInt(key, on ? 1 : 0); }

}  // namespace StoredSwitch

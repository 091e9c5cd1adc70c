#include "framework/SoundSetting.h"

#include "framework/AudioManager.h"
#include "framework/StoredSwitch.h"

void SoundSetting::OnEnable() {
    if (StoredSwitch::IsOn(StoredSwitch::kSound))
        EnableSound();
    else
        DisableSound();
}

void SoundSetting::Button_OnSoundToggleClick() {
    if (StoredSwitch::IsOn(StoredSwitch::kSound))
        DisableSound();
    else
        EnableSound();
}

// A control shown in the audio manager's first scene runs before the
// manager is bound; the manager then applies the stored choice itself.
void SoundSetting::EnableSound() {
    if (_IconImage) _IconImage->sprite = _OnIcon;
    StoredSwitch::Store(StoredSwitch::kSound, true);
    if (AudioManager* audio = AudioManager::Instance()) audio->EnableSound();
}

void SoundSetting::DisableSound() {
    if (_IconImage) _IconImage->sprite = _OffIcon;
    StoredSwitch::Store(StoredSwitch::kSound, false);
    if (AudioManager* audio = AudioManager::Instance()) audio->DisableSound();
}

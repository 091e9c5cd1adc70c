/*
 * Sets the starting sound level from the stored switch, through the same SetVolume that later
 * changes use.
 */
#include "framework/AudioManager.h"

#include <algorithm>

#include "framework/StoredSwitch.h"

bool AudioManager::Initialize() {
    if (!PersistentSingleton<AudioManager>::Initialize()) return false;
    _audioSource = gameObject()->GetComponent<AudioSource>();
    if (StoredSwitch::IsOn(StoredSwitch::kSound))
        EnableSound();
    else
        DisableSound();
    return true;
}

void AudioManager::SetVolume(float volume) {
    if (AudioSource* source = _audioSource.Get()) source->SetVolume(volume);
    // Scaled by the on volume: 0.25 gives half the master level, 0.5 or more gives 1.
    AudioListener::SetVolume(std::clamp(volume / kOnVolume, 0.0f, 1.0f));
}

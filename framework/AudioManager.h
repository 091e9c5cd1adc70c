#pragma once
// The game's sound switch. Its audio source (on its own object) is the
// game's one channel of its own; its volume is also the game's master level,
// so switching sound off silences every source the game plays (the lathe
// hum, stars, coins), not only this one. The level starts from the stored
// "SoundToggle" when the manager is set up.

#include <string>

#include "framework/PersistentSingleton.h"
#include "platform/audio.h"

class AudioManager : public PersistentSingleton<AudioManager> {
public:
    static constexpr float kOnVolume = 0.5f;

    bool Initialize() override;
    void EnableSound() { SetVolume(kOnVolume); }
    void DisableSound() { SetVolume(0.0f); }
    // Sets the source's volume; the master level follows it, at full
    // loudness from kOnVolume up. Only the level changes: nothing is
    // started or stopped here.
    void SetVolume(float volume);

    AudioSource* audioSource() const { return _audioSource.Get(); }
    std::string TypeName() const override { return "AudioManager"; }

private:
    Ref<AudioSource> _audioSource;
};

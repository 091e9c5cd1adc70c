#pragma once
// Audio: clips loaded from assets/sounds and one kind of source that plays
// a clip, looping or once, at a volume. The window backend plays through
// SDL_mixer; headless, sources keep their state and nothing is heard.

#include <memory>
#include <string>

#include "platform/scene.h"

class AudioClip {
public:
    // Loads a WAV or OGG file relative to the asset folder, cached by path. A
    // missing file is logged and gives a silent clip, so the game goes on.
    static std::shared_ptr<AudioClip> Load(const std::string& relativePath);
    std::string name;
    const std::string& path() const { return path_; }  // absolute; empty when missing
    std::shared_ptr<void> backend;  // the backend's decoded sound

private:
    std::string path_;
};

// What a backend plays sources through. Channel handles are the backend's.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual int Start(AudioClip& clip, bool loop, float volume) = 0;  // -1 when it cannot play
    virtual void Stop(int channel) = 0;
    virtual void SetPaused(int channel, bool paused) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) = 0;
    // Holds every playing sound while the app is paused, and lets them go on.
    virtual void SetAllPaused(bool) {}
};

namespace Audio {
// The backend's output, or none (headless).
void SetOutput(AudioOutput* output);
AudioOutput* Output();
}  // namespace Audio

// The game's master level: every source is heard at its own volume times
// this level. 1 as a run starts; 0 silences every sound.
namespace AudioListener {
float volume();
// Clamped to 0..1 and applied at once to the sources playing now.
void SetVolume(float volume);
}  // namespace AudioListener

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = true;

    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1, applied at once
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Headless, a source plays until stopped.
    bool isPlaying() const;
    std::string TypeName() const override { return "AudioSource"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Effective() const { return mute_ ? 0.0f : volume_ * AudioListener::volume(); }
    float volume_ = 1.0f;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    int channel_ = -1;
};

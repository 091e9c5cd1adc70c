#pragma once
// Audio sources played through SDL_mixer: one mixer channel per playing
// source, sounds decoded once per file.

#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;

class SdlAudio : public AudioOutput {
public:
    // Opens the audio device; without one (or with SDL_AUDIODRIVER=dummy
    // failing) sources stay silent and the game goes on.
    SdlAudio();
    ~SdlAudio() override;
    bool open() const { return open_; }

    int Start(AudioClip& clip, bool loop, float volume) override;
    void Stop(int channel) override;
    void SetPaused(int channel, bool paused) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) override;
    void SetAllPaused(bool paused) override;
    // Low memory: frees the decoded sounds no channel plays (they decode
    // again when played); returns how many went.
    std::size_t DropIdleSounds();

private:
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<int> held_;  // channels paused with the app, to go on with it
};

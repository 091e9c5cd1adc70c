/*
 * Plays audio sources through SDL_mixer, decoding each sound file on first use and sharing the
 * chunk among the channels that play it. The channel number Start returns is the handle the other
 * calls take, with -1 for a sound that did not start. When the device does not open, open_ stays
 * false and calls do nothing.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/log.h"

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Debug::LogWarning(std::string("No audio device (") + SDL_GetError() + "); the game plays silently");
        return;
    }
    Mix_AllocateChannels(16);
    open_ = true;
    // The first scene boots before the window opens, so its sources (the
    // lathe's hum when the run starts on the lathe) began with no output to
    // play through: they start now, as if they had just been played.
    std::vector<AudioSource*> waiting;
    for (AudioSource* source : FindObjectsOfType<AudioSource>())
        if (source->isPlaying()) waiting.push_back(source);
    Audio::SetOutput(this);
    for (AudioSource* source : waiting) source->Play();
}

SdlAudio::~SdlAudio() {
    // Another output may have been set since; only this one is taken down.
    if (Audio::Output() == this) Audio::SetOutput(nullptr);
    if (!open_) return;
    // Channels stop before their chunks are freed, and the chunks go before the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::Start(AudioClip& clip, bool loop, float volume) {
    if (!open_ || clip.path().empty()) return -1;
    auto it = chunks_.find(clip.path());
    if (it == chunks_.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(clip.path().c_str());
        if (!chunk) Debug::LogError("Sound " + clip.name + " does not decode (" + Mix_GetError() + "); it stays silent");
        // A failed decode is stored as null, so the file is neither read nor logged again.
        it = chunks_.emplace(clip.path(), chunk).first;
    }
    if (!it->second) return -1;
    // Gives -1 when all 16 channels are busy.
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    // Set on each start because a reused channel keeps its last volume. Rounds to nearest: 0.7
    // gives 89.6 + 0.5, cut to 90 of 128.
    if (channel >= 0) Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
    return channel;
}

void SdlAudio::Stop(int channel) {
    if (open_ && channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::SetPaused(int channel, bool paused) {
    if (!open_ || channel < 0) return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void SdlAudio::SetVolume(int channel, float volume) {
    if (open_ && channel >= 0) Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

bool SdlAudio::IsPlaying(int channel) { return open_ && channel >= 0 && Mix_Playing(channel) != 0; }

// Only what was playing goes on again: a source the game paused stays paused.
void SdlAudio::SetAllPaused(bool paused) {
    if (!open_) return;
    if (paused) {
        // An argument of -1 only asks for the channel count.
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
            if (Mix_Playing(channel) && !Mix_Paused(channel)) {
                Mix_Pause(channel);
                held_.push_back(channel);
            }
    } else {
        for (int channel : held_) Mix_Resume(channel);
        held_.clear();
    }
}

std::size_t SdlAudio::DropIdleSounds() {
    if (!open_) return 0;
    std::size_t dropped = 0;
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        bool playing = false;
        // Mix_Playing also counts paused channels, so a paused sound keeps its chunk.
        for (int channel = 0; channel < Mix_AllocateChannels(-1) && !playing; ++channel)
            playing = Mix_Playing(channel) && Mix_GetChunk(channel) == it->second;
        // Null entries stay, to remember which files failed.
        if (playing || !it->second) {
            ++it;
            continue;
        }
        Mix_FreeChunk(it->second);
        it = chunks_.erase(it);
        ++dropped;
    }
    return dropped;
}

/*
 * Plays clips through the AudioOutput that the current World holds, and keeps a master level
 * beside the volume of each source. A source asks for the output on every call and works without
 * one: its flags still change, but nothing is sent. While an output plays the clip, channel_ holds
 * the number Start gave; -1 means there is none. The master level and the clip cache live in the
 * Application's run state, not in static variables here.
 */
#include <map>

#include "engine/core/World.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/storage.h"

#include <filesystem>

namespace Audio {
void SetOutput(AudioOutput* output) { World::Current().SetAudioOutput(output); }
AudioOutput* Output() { return World::Current().audioOutput(); }
}  // namespace Audio

namespace AudioListener {
namespace {
struct MasterLevel {
    float level = 1.0f;
};
}  // namespace

float volume() { return Application::RunState<MasterLevel>().level; }

void SetVolume(float volume) {
    Application::RunState<MasterLevel>().level = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    // Setting a source to its own volume changes nothing stored, but sends a fresh Effective() to
    // the channel it holds.
    for (AudioSource* source : FindObjectsOfType<AudioSource>(FindInactive::Include))
        source->SetVolume(source->volume());
}
}  // namespace AudioListener

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& relativePath) {
    struct ClipCache {
        std::map<std::string, std::shared_ptr<AudioClip>> byPath;
    };
    auto& cache = Application::RunState<ClipCache>().byPath;
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->name = relativePath;
    std::string path = Storage::AssetPath(relativePath);
    std::error_code ec;
    if (relativePath.find("..") == std::string::npos && std::filesystem::is_regular_file(path, ec))
        clip->path_ = path;
    else
        Debug::LogError("Sound " + relativePath + " is missing; it stays silent");
    // A clip whose file is missing is cached as well, so the error is logged once and later loads
    // share the same silent clip.
    cache[relativePath] = clip;
    return clip;
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (AudioOutput* out = Audio::Output(); out && channel_ >= 0) out->SetVolume(channel_, Effective());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (AudioOutput* out = Audio::Output(); out && channel_ >= 0) out->SetVolume(channel_, Effective());
}

void AudioSource::Play() {
    // A source has one channel at most: playing again ends the sound in progress and starts from
    // the beginning, and with no clip set the source just ends up stopped.
    Stop();
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    if (AudioOutput* out = Audio::Output()) channel_ = out->Start(*clip, loop, Effective());
}

void AudioSource::Stop() {
    if (AudioOutput* out = Audio::Output(); out && channel_ >= 0) out->Stop(channel_);
    // Forgetting the channel keeps later volume, mute and pause calls from reaching a number the
    // output has already stopped.
    channel_ = -1;
    playing_ = paused_ = false;
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    if (AudioOutput* out = Audio::Output(); out && channel_ >= 0) out->SetPaused(channel_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioOutput* out = Audio::Output(); out && channel_ >= 0) out->SetPaused(channel_, false);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    if (AudioOutput* out = Audio::Output(); out && channel_ >= 0) return out->IsPlaying(channel_);
    // Without a channel nothing reports the end of the clip, so the source counts as playing until
    // it is stopped or paused.
    return true;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

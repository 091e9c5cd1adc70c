#include <map>

#include "platform/audio.h"
#include "platform/log.h"
#include "platform/storage.h"

#include <filesystem>

namespace {
AudioOutput* g_output = nullptr;
}  // namespace

namespace Audio {
void SetOutput(AudioOutput* output) { g_output = output; }
AudioOutput* Output() { return g_output; }
}  // namespace Audio

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& relativePath) {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
    auto clip = std::make_shared<AudioClip>();
    clip->name = relativePath;
    std::string path = Storage::AssetPath(relativePath);
    std::error_code ec;
    if (relativePath.find("..") == std::string::npos && std::filesystem::is_regular_file(path, ec))
        clip->path_ = path;
    else
        Debug::LogError("Sound " + relativePath + " is missing; it stays silent");
    cache[relativePath] = clip;
    return clip;
}

void AudioSource::SetVolume(float volume) {
    volume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume);
    if (g_output && channel_ >= 0) g_output->SetVolume(channel_, Effective());
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (g_output && channel_ >= 0) g_output->SetVolume(channel_, Effective());
}

void AudioSource::Play() {
    Stop();
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    if (g_output) channel_ = g_output->Start(*clip, loop, Effective());
}

void AudioSource::Stop() {
    if (g_output && channel_ >= 0) g_output->Stop(channel_);
    channel_ = -1;
    playing_ = paused_ = false;
}

void AudioSource::Pause() {
    if (!playing_) return;
    paused_ = true;
    if (g_output && channel_ >= 0) g_output->SetPaused(channel_, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (g_output && channel_ >= 0) g_output->SetPaused(channel_, false);
}

bool AudioSource::isPlaying() const {
    if (!playing_ || paused_) return false;
    if (g_output && channel_ >= 0) return g_output->IsPlaying(channel_);
    return true;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

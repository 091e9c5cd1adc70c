// Sound in the window, in this process on SDL's offscreen video and dummy
// audio drivers: a scene booted before the window opens (a run started on
// the lathe) is heard once the audio output exists, and only what was
// playing starts with it.

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/sdl/SdlApp.h"
#include "platform/audio.h"

namespace {

class WindowAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        world_ = std::make_unique<World>();
    }
    void TearDown() override {
        app_.reset();
        world_.reset();
    }
    // The first scene boots before the window opens, as in the game.
    void Boot(std::function<void()> build) {
        world_->RegisterScene("Sounds", std::move(build));
        world_->Boot("Sounds");
    }
    ::testing::AssertionResult OpenWindow() {
        app_ = std::make_unique<SdlApp>(*world_);
        std::string error;
        if (!app_->Open(540, 960, error)) return ::testing::AssertionFailure() << error;
        if (!Mix_QuerySpec(nullptr, nullptr, nullptr)) return ::testing::AssertionFailure() << "no audio device opened";
        world_->RunFrame(1.0f / 60.0f);
        return ::testing::AssertionSuccess();
    }
    static AudioSource* Source(const std::string& name, bool playOnAwake) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->clip = AudioClip::Load("sounds/lathe_hum.wav");
        source->loop = true;
        source->playOnAwake = playOnAwake;
        return source;
    }
    std::unique_ptr<World> world_;
    std::unique_ptr<SdlApp> app_;
};

TEST_F(WindowAudio, AHumThatBeganBeforeTheWindowOpenedIsPlayingOnceItOpens) {
    AudioSource* hum = nullptr;
    Boot([&hum] {
        hum = Source("LatheHum", true);
        hum->SetVolume(0.25f);
    });
    ASSERT_TRUE(hum->isPlaying());
    ASSERT_TRUE(OpenWindow());
    EXPECT_EQ(Mix_Playing(-1), 1) << "the hum has no mixer channel";
    // It plays as any source does: stopped, its channel goes quiet.
    hum->Stop();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(WindowAudio, OnlySourcesPlayingWhenTheWindowOpensStartWithIt) {
    AudioSource* stopped = nullptr;
    Boot([&stopped] {
        Source("NeverPlayed", false);
        stopped = Source("PlayedAndStopped", true);
        Source("Playing", true);
    });
    stopped->Stop();
    ASSERT_TRUE(OpenWindow());
    EXPECT_EQ(Mix_Playing(-1), 1) << "only the source still playing sounds";
}

}  // namespace

/*
 * Checks the device, Java bridge, application and audio layers by setting their shared state and
 * reading back what they report. Environment variables, locales and callbacks outlive a single
 * call, so tests restore or detach them, partly through ScopedEnv's scope and partly by explicit
 * calls. For sound, FakeOutput takes the backend's place: it is installed after the app exists and
 * before the scene boots, so a source's first Start already lands in its fields.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio.h"
#include "platform/device.h"
#include "tests/ui/UiFixture.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because setenv and unsetenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        // A null value means the variable must be absent during the test, which differs from being
        // set to an empty string.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // had_ separates a variable that was unset from one that was empty, so the former is removed
    // again.
    ~ScopedEnv() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

private:
    // Only the pointer is kept and the destructor uses it again, so the name must outlive the
    // object; string literals do.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(Device, LanguageFromPreferredLocalesThenTheProcessLocale) {
    // LC_ALL and LC_MESSAGES outrank LANG, so both are cleared to let LANG decide.
    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", "de_DE.UTF-8");
    Device::SetPreferredLocales({});
    EXPECT_EQ(Device::LanguageCode(), "de");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::German);
    // The first entry wins, over both the second one and the German LANG.
    Device::SetPreferredLocales({"pt-BR", "en_US"});
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::Portuguese);
    Device::SetPreferredLocales({});
    // This nests on the same variable: it saves de_DE.UTF-8 and is destroyed before lang, which
    // then restores the original value.
    ScopedEnv neutral("LANG", "C");
    EXPECT_EQ(Device::LanguageCode(), "en");
    EXPECT_EQ(Device::LanguageFromCode("xx"), SystemLanguage::Unknown);
}

TEST(AndroidJavaBridge, LocaleCallsAnswerFromTheProcessLocale) {
    ScopedEnv all("LC_ALL", "fr_CA.UTF-8");
    Device::SetPreferredLocales({});
    AndroidJavaClass localeClass("java.util.Locale");
    AndroidJavaObject locale = localeClass.CallStatic<AndroidJavaObject>("getDefault");
    EXPECT_EQ(locale.Call<std::string>("getLanguage"), "fr");
    EXPECT_EQ(locale.Call<std::string>("getCountry"), "CA");
    // Anything else answers empty rather than failing.
    EXPECT_TRUE(AndroidJavaClass("com.example.Nothing").CallStatic<AndroidJavaObject>("get").isNull());
    EXPECT_EQ(locale.Call<std::string>("getDisplayName"), "");
}

TEST(Device, VibrationIsCountedAndReachesTheOutput) {
    // The count is compared as an absolute number below, so it has to start from zero.
    Device::ResetVibrationCount();
    int pulses = 0;
    Device::SetVibrationOutput([&] { ++pulses; });
    Handheld::Vibrate();
    Handheld::Vibrate();
    // The callback refers to the local pulses, so it is detached before that variable goes out of
    // scope.
    Device::SetVibrationOutput({});
    EXPECT_EQ(Device::VibrationCount(), 2);
    EXPECT_EQ(pulses, 2);
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
}

TEST(Application, PauseNotificationsOnlyOnChange) {
    std::vector<bool> seen;
    int token = Application::PauseChanged().Subscribe([&](bool paused) { seen.push_back(paused); });
    Application::RaisePause(true);
    // Repeating the current state adds no entry, so three calls leave two values in seen.
    Application::RaisePause(true);
    Application::RaisePause(false);
    Application::PauseChanged().Unsubscribe(token);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

// Records what the backend is asked to do.
class FakeOutput : public AudioOutput {
public:
    int starts = 0;
    // Outside the 0 to 1 range, so a volume that was never sent cannot pass for a real one.
    float volume = -1;
    bool looping = false;
    bool playing = false;
    int Start(AudioClip&, bool loop, float v) override {
        ++starts;
        looping = loop;
        volume = v;
        playing = true;
        return 3;
    }
    void Stop(int) override { playing = false; }
    // One flag covers both stopping and pausing, so a paused voice also reads as not playing.
    void SetPaused(int, bool paused) override { playing = !paused; }
    void SetVolume(int, float v) override { volume = v; }
    bool IsPlaying(int) override { return playing; }
};

TEST(AudioSource, PlaysItsLoopingClipAndAppliesVolumeAndMute) {
    // Declared before the app so that it outlives the world holding its pointer.
    FakeOutput output;
    AudioSource* source = nullptr;
    {
        HeadlessApp app;
        Audio::SetOutput(&output);
        app.world().RegisterScene("Hum", [&] {
            source = GameObject::Create("Hum")->AddComponent<AudioSource>();
            source->clip = AudioClip::Load("sounds/lathe_hum.wav");
            source->loop = true;
            source->SetVolume(0.4f);
        });
        ASSERT_TRUE(app.Boot("Hum"));
        // A failed load still returns a clip, with an empty path, so the path shows whether the
        // file was found.
        ASSERT_FALSE(source->clip->path().empty());
        EXPECT_EQ(output.starts, 1);  // played on awake
        EXPECT_TRUE(output.looping);
        EXPECT_TRUE(source->isPlaying());
        {
            HeadlessApp other;
            EXPECT_EQ(Audio::Output(), nullptr) << "another World has an output of its own";
        }
        EXPECT_EQ(Audio::Output(), &output);
        // Clamped to 1 before it reaches the output.
        source->SetVolume(2.0f);
        EXPECT_EQ(output.volume, 1.0f);
        source->SetMute(true);
        EXPECT_EQ(output.volume, 0.0f);
        source->gameObject()->SetActive(false);
        EXPECT_FALSE(output.playing);
        EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_TRUE(AudioClip::Load("sounds/missing.wav")->path().empty());
}

// The master level scales every source, playing or started later, at once;
// each run starts at full level.
TEST(AudioListener, TheMasterLevelScalesEverySourceAtOnceAndEachRunStartsAtOne) {
    FakeOutput output;
    HeadlessApp app;
    Audio::SetOutput(&output);
    AudioSource* source = nullptr;
    app.world().RegisterScene("Hum", [&] {
        source = GameObject::Create("Hum")->AddComponent<AudioSource>();
        source->clip = AudioClip::Load("sounds/lathe_hum.wav");
        source->SetVolume(0.4f);
    });
    ASSERT_TRUE(app.Boot("Hum"));
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FLOAT_EQ(output.volume, 0.4f);
    // The output gets the product, 0.4 * 0.5 = 0.2, while the source keeps its own 0.4.
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(output.volume, 0.2f) << "the playing source follows at once";
    EXPECT_FLOAT_EQ(source->volume(), 0.4f) << "its own volume is kept";
    // Clamped to 0, as the 7 further down is clamped to 1.
    AudioListener::SetVolume(-3.0f);
    EXPECT_EQ(output.volume, 0.0f);
    source->Play();
    EXPECT_EQ(output.volume, 0.0f) << "a source started while muted is silent";
    AudioListener::SetVolume(7.0f);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FLOAT_EQ(output.volume, 0.4f);
    // Left at zero on purpose: a level shared between worlds would show up as 0 in the next check.
    AudioListener::SetVolume(0.0f);
    HeadlessApp other;
    EXPECT_EQ(AudioListener::volume(), 1.0f) << "another World has a level of its own";
}

}  // namespace

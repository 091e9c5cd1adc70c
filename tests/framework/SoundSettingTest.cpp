// The sound switch: the audio manager's level from the stored choice, the
// sound control in the settings popup, and every sound of the game following
// the switch.

#include <gtest/gtest.h>

#include <map>

#include "data/Constants.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AudioManager.h"
#include "framework/SingletonExecutionManager.h"
#include "framework/SoundSetting.h"
#include "framework/StoredSwitch.h"
#include "platform/audio.h"
#include "scenes/GameRegistry.h"
#include "scenes/PersistentCanvasBuilder.h"
#include "tests/data/DataTestSupport.h"
#include "tests/framework/ScreensFixture.h"

namespace {

const char* kPopup = "PersistentCanvas/SettingsPopup";
const char* kSoundButton = "PersistentCanvas/SettingsPopup/SafeArea/Panel/SoundRow/SoundButton";

// What the speakers would play: the level of every channel started.
class RecordingOutput : public AudioOutput {
public:
    std::map<int, float> level;  // by channel, while playing
    int Start(AudioClip&, bool, float volume) override {
        level[next_] = volume;
        return next_++;
    }
    void Stop(int channel) override { level.erase(channel); }
    void SetPaused(int, bool) override {}
    void SetVolume(int channel, float volume) override {
        if (level.count(channel)) level[channel] = volume;
    }
    bool IsPlaying(int channel) override { return level.count(channel) > 0; }
    float Loudest() const {
        float loudest = 0;
        for (auto& [channel, volume] : level) loudest = std::max(loudest, volume);
        return loudest;
    }

private:
    int next_ = 0;
};

class SoundSettingTest : public DataFolderTest {
protected:
    // A first scene as the game's holds it: the audio manager (its source
    // looping a clip, so its level is heard) and the persistent canvas with
    // the settings popup, plus a hum at 0.4 of its own. `extra` adds to it.
    void Boot(std::function<void()> extra = nullptr) {
        app = std::make_unique<HeadlessApp>();
        Audio::SetOutput(&output);
        app->world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
        app->world().RegisterScene("First", [extra] {
            GameObject* manager = GameObject::Create("AudioManager");
            auto* source = manager->AddComponent<AudioSource>();
            source->clip = AudioClip::Load("sounds/lathe_hum.wav");
            source->loop = true;
            manager->AddComponent<AudioManager>();
            auto* hum = GameObject::Create("Hum")->AddComponent<AudioSource>();
            hum->clip = AudioClip::Load("sounds/lathe_hum.wav");
            hum->loop = true;
            hum->SetVolume(0.4f);
            BuildPersistentCanvas();
            if (extra) extra();
        });
        ASSERT_TRUE(app->Boot("First"));
        app->StepFrames(1);
    }
    // A new process on the same data folder.
    void Restart(std::function<void()> extra = nullptr) {
        app.reset();
        output = RecordingOutput{};
        PlayerPrefs::Reload();
        Boot(std::move(extra));
    }
    void OpenSettings() {
        FindObjectByPath(kPopup)->SetActive(true);
        app->StepFrames(1);
    }
    void Tap(const std::string& path) {
        TapAt(*app, path);
        app->StepFrames(1);
    }
    static AudioSource* ManagerSource() { return AudioManager::Instance()->audioSource(); }
    static SoundSetting* Control() { return FindObjectByPath(kSoundButton)->GetComponent<SoundSetting>(); }
    static bool ShowsOnIcon() { return Control()->_IconImage->sprite == Control()->_OnIcon; }
    static bool ShowsOffIcon() { return Control()->_IconImage->sprite == Control()->_OffIcon; }

    RecordingOutput output;
    std::unique_ptr<HeadlessApp> app;
};

TEST_F(SoundSettingTest, AFreshInstallIsMutedAndShowingTheControlStoresOffWithoutASound) {
    Boot();
    ASSERT_NE(AudioManager::Instance(), nullptr);
    ASSERT_NE(ManagerSource(), nullptr);
    EXPECT_EQ(ManagerSource()->volume(), 0.0f);
    EXPECT_EQ(AudioListener::volume(), 0.0f);
    EXPECT_EQ(output.Loudest(), 0.0f) << "neither the manager's source nor the hum is heard";
    EXPECT_FALSE(PlayerPrefs::HasKey(StoredSwitch::kSound)) << "nothing stored before the control is shown";

    OpenSettings();
    EXPECT_TRUE(ShowsOffIcon());
    ASSERT_TRUE(PlayerPrefs::HasKey(StoredSwitch::kSound));
    EXPECT_EQ(PlayerPrefs::GetInt(StoredSwitch::kSound, -1), 0);
    EXPECT_EQ(ManagerSource()->volume(), 0.0f);
    EXPECT_EQ(output.Loudest(), 0.0f);
}

TEST_F(SoundSettingTest, TurningSoundOnIsHeardAtOnceStoredAndKeptForTheNextStart) {
    Boot();
    OpenSettings();
    Tap(kSoundButton);
    EXPECT_EQ(ManagerSource()->volume(), AudioManager::kOnVolume);
    EXPECT_EQ(ManagerSource()->volume(), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredSwitch::kSound, -1), 1);
    EXPECT_TRUE(ShowsOnIcon());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FLOAT_EQ(output.Loudest(), 0.5f) << "the manager's loop at 0.5 over the hum at its own 0.4";

    Restart();
    EXPECT_EQ(ManagerSource()->volume(), 0.5f) << "the manager starts from the stored choice";
    EXPECT_FLOAT_EQ(output.Loudest(), 0.5f);
    OpenSettings();
    EXPECT_TRUE(ShowsOnIcon());

    Tap(kSoundButton);
    EXPECT_EQ(ManagerSource()->volume(), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredSwitch::kSound, -1), 0);
    EXPECT_TRUE(ShowsOffIcon());
    EXPECT_EQ(output.Loudest(), 0.0f);
    EXPECT_FALSE(output.level.empty()) << "muting lowers the level; nothing is stopped";
}

// Only "1" is on: a hand-edited or foreign value is off, and the control
// writes the off state back when shown.
TEST_F(SoundSettingTest, AStoredValueOtherThanOneIsOff) {
    for (int stored : {2, -1}) {
        PlayerPrefs::SetInt(StoredSwitch::kSound, stored);
        Restart();
        EXPECT_EQ(ManagerSource()->volume(), 0.0f) << stored;
        OpenSettings();
        EXPECT_TRUE(ShowsOffIcon()) << stored;
        EXPECT_EQ(PlayerPrefs::GetInt(StoredSwitch::kSound, -1), 0) << stored;
    }
}

// A sound control shown in the audio manager's own first scene runs before
// the manager is bound: it must leave the manager alone (there is none yet)
// and the manager then takes the stored choice itself.
TEST_F(SoundSettingTest, AControlShownBeforeTheManagerIsBoundLeavesItToTheManager) {
    PlayerPrefs::SetInt(StoredSwitch::kSound, 1);
    SoundSetting* early = nullptr;
    Restart([&early] {
        GameObject* go = UI::CreateUIObject("EarlySound", UI::CreateCanvas("Early", {1080, 1920}, 0.5f)->transform());
        early = go->AddComponent<SoundSetting>();
        early->_OnIcon = Resources::LoadSprite("sprites/settings/sound_on.png");
        early->_OffIcon = Resources::LoadSprite("sprites/settings/sound_off.png");
        early->_IconImage = go->AddComponent<Image>();
    });
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->_IconImage->sprite, early->_OnIcon);
    ASSERT_NE(AudioManager::Instance(), nullptr);
    EXPECT_EQ(ManagerSource()->volume(), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredSwitch::kSound, -1), 1);
}

// The game as it runs: in the game scene the lathe hums while sound is on,
// and switching sound off in the popup silences the hum and every other
// sound the scene can play (stars, coins), now and when they start later.
TEST_F(SoundSettingTest, SoundOffSilencesEverySoundOfTheGameScene) {
    PlayerPrefs::SetInt(StoredSwitch::kSound, 1);
    app = std::make_unique<HeadlessApp>();
    Audio::SetOutput(&output);
    RegisterGame(GameStart{});
    ASSERT_TRUE(app->world().Boot(Constants::Scene_Game, PreludeFor(Constants::Scene_Game)));
    app->StepFrames(2);
    std::vector<AudioSource*> sources = FindObjectsOfType<AudioSource>(FindInactive::Include);
    ASSERT_GE(sources.size(), 4u) << "the manager's, the hum, the stars' and the coins'";
    EXPECT_GT(output.Loudest(), 0.0f) << "the lathe hums";

    Tap("Canvas/SafeArea/SettingsButton");
    ASSERT_TRUE(FindObjectByPath(kPopup)->activeInHierarchy());
    Tap(kSoundButton);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredSwitch::kSound, -1), 0);
    EXPECT_FALSE(output.level.empty()) << "the hum goes on, unheard";
    EXPECT_EQ(output.Loudest(), 0.0f);
    int played = 0;
    for (AudioSource* source : sources)
        if (source->clip && !source->clip->path().empty()) source->Play(), ++played;
    EXPECT_GE(played, 3);
    EXPECT_EQ(output.Loudest(), 0.0f) << "a star or coin sound started while muted is silent";

    Tap(kSoundButton);
    EXPECT_GT(output.Loudest(), 0.0f) << "sound on again: heard again";
}

}  // namespace

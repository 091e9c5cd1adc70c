// The vibration choice across a restart: a stored "on" shows the language's
// "ON" the next time the settings popup opens, on the desktop and on a phone,
// and opening it keeps the stored choice and the vibration gate on.

#include <gtest/gtest.h>

#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "framework/HapticFeedbackSetting.h"
#include "framework/StoredSwitch.h"
#include "localization/Localization.h"
#include "platform/device.h"
#include "scenes/GameRegistry.h"
#include "tests/data/DataTestSupport.h"
#include "tests/framework/ScreensFixture.h"

namespace {

// Plays two launches on one data folder for each pair of language and platform. The first launch
// starts from a stored language, opens the settings from the main menu and taps vibration on; the
// second must find that choice again and can still switch it off. Between launches the app is
// rebuilt and static state reset, so what carries over is what PlayerPrefs stored. Preferences are
// therefore saved before each Launch, which reloads them.
const char* kGear = "Canvas/SafeArea/MainScreen/SettingsButton";
const char* kVibrationButton = "PersistentCanvas/SettingsPopup/SafeArea/Panel/VibrationRow/VibrationButton";

struct Start {
    const char* language;
    RuntimePlatform platform;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Start.
// A failure then reads "de on the desktop" instead of raw bytes.
void PrintTo(const Start& start, std::ostream* out) {
    *out << start.language << (start.platform == RuntimePlatform::Android ? " on Android" : " on the desktop");
}

class HapticRestartTest : public DataFolderTest, public ::testing::WithParamInterface<Start> {
protected:
    // The app goes first, while its data folder is still there, and the base class's clean-up
    // comes last. Platform and localization are static and would otherwise carry over into the
    // next test.
    void TearDown() override {
        app.reset();
        Device::SetRuntimePlatform(RuntimePlatform::LinuxPlayer);
        Localization::ResetForTests();
        DataFolderTest::TearDown();
    }
    // A new process on the same data folder, opening on the main menu.
    void Launch() {
        // The old app is destroyed before the new one is made, so the two never overlap.
        // RegisterGame follows the new app because what it registers belongs to a World.
        app.reset();
        Localization::ResetForTests();
        AndroidManager::ResetForTesting();
        PlayerPrefs::Reload();
        app = std::make_unique<HeadlessApp>();
        RegisterGame(GameStart{});
        ASSERT_TRUE(app->world().Boot("MainMenu", PreludeFor("MainMenu")));
        app->StepFrames(3);
    }
    void Tap(const char* path) {
        TapAt(*app, path);
        app->StepFrames(2);
    }
    static std::string Status() {
        return FindObjectByPath(kVibrationButton)->GetComponent<HapticFeedbackSetting>()->_StatusText->text();
    }
    std::unique_ptr<HeadlessApp> app;
};

TEST_P(HapticRestartTest, AStoredOnShowsOnAfterARestart) {
    // Platform and language are set before Launch so that the very first boot already runs with
    // them.
    Device::SetRuntimePlatform(GetParam().platform);
    PlayerPrefs::SetString("Language", GetParam().language);
    PlayerPrefs::Save();
    Launch();
    Tap(kGear);
    // The expected label is looked up in the current language, so the same check serves all the
    // parameters.
    ASSERT_EQ(Status(), Localization::GetText("OFF").value()) << "a fresh install is off";
    Tap(kVibrationButton);
    ASSERT_EQ(Status(), Localization::GetText("ON").value());
    // The default of -1 tells a choice that was never stored from a stored 0.
    ASSERT_EQ(PlayerPrefs::GetInt(StoredSwitch::kHaptics, -1), 1);
    PlayerPrefs::Save();

    Launch();
    EXPECT_EQ(Localization::LanguageKey, GetParam().language);
    Tap(kGear);
    EXPECT_EQ(Status(), Localization::GetText("ON").value());
    EXPECT_EQ(PlayerPrefs::GetInt(StoredSwitch::kHaptics, -1), 1) << "showing the control keeps the choice";
    EXPECT_TRUE(AndroidManager::HapticFeedback()) << "the gate is open";

    Tap(kVibrationButton);
    EXPECT_EQ(Status(), Localization::GetText("OFF").value());
    EXPECT_EQ(PlayerPrefs::GetInt(StoredSwitch::kHaptics, -1), 0);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndPlatforms, HapticRestartTest,
                         ::testing::Values(Start{"en", RuntimePlatform::LinuxPlayer},
                                           Start{"de", RuntimePlatform::LinuxPlayer},
                                           Start{"en", RuntimePlatform::Android},
                                           Start{"ru", RuntimePlatform::Android}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, as in "en_Desktop" and "en_Android"; each pair can
                             // therefore be listed only once.
                             return std::string(info.param.language) +
                                    (info.param.platform == RuntimePlatform::Android ? "_Android" : "_Desktop");
                         });

}  // namespace

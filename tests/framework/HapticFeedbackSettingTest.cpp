// The vibration switch in the game scene: the control's label and stored
// choice, and the chisel's pulses following it while it cuts.

#include <gtest/gtest.h>

#include "framework/HapticFeedbackSetting.h"
#include "framework/SettingsManager.h"
#include "framework/StoredSwitch.h"
#include "tests/framework/ScreensFixture.h"
#include "tests/tools/ToolFixture.h"

namespace {

const char* kVibrationButton = "PersistentCanvas/SettingsPopup/SafeArea/Panel/VibrationRow/VibrationButton";

class HapticFeedbackSettingTest : public ToolFixture {
protected:
    void OpenSettings() {
        SettingsManager::Open();
        app.StepFrames(1);
    }
    void CloseSettings() {
        SettingsManager::Instance()->HidePopup();
        app.StepFrames(1);
    }
    void TapVibration() {
        TapAt(app, kVibrationButton);
        app.StepFrames(1);
    }
    static std::string Status() {
        return FindObjectByPath(kVibrationButton)->GetComponent<HapticFeedbackSetting>()->_StatusText->text();
    }
    // The pulses of a chisel swept along the log for a second, pushed into
    // the wood (deeper at each call, so it always meets wood to cut).
    long long PulsesWhileCutting() {
        auto* tool = PlaceTool<ChiselTool>(0.0f, {0.0f, LogBottom() - 0.5f, 0.0f});
        app.StepFrames(1);
        Vector3 finger{-0.9f, LogBottom() - 0.5f, 0.0f};
        Down(finger);
        finger.y += 0.6f + 0.1f * static_cast<float>(cuts_++);
        MoveTo(finger);
        const long long before = Device::VibrationCount();
        for (int i = 0; i < 60; ++i) {
            finger.x += 0.03f;
            MoveTo(finger);
        }
        const long long pulses = Device::VibrationCount() - before;
        Up(finger);
        Object::Destroy(tool->gameObject());
        app.StepFrames(1);
        return pulses;
    }

private:
    int cuts_ = 0;
};

TEST_F(HapticFeedbackSettingTest, AFreshInstallShowsOffStoresOffForBothSwitchesAndNeverVibrates) {
    EXPECT_FALSE(PlayerPrefs::HasKey(StoredSwitch::kHaptics));
    EXPECT_FALSE(PlayerPrefs::HasKey(StoredSwitch::kSound));
    EXPECT_EQ(PulsesWhileCutting(), 0) << "before the settings were ever shown";
    OpenSettings();
    EXPECT_EQ(Status(), "OFF");
    EXPECT_EQ(PlayerPrefs::GetInt(StoredSwitch::kHaptics, -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(StoredSwitch::kSound, -1), 0);
    CloseSettings();
    EXPECT_EQ(PulsesWhileCutting(), 0);
}

TEST_F(HapticFeedbackSettingTest, SwitchingOnStoresOneAndTheNextCutVibratesAndOffStopsIt) {
    OpenSettings();
    TapVibration();
    EXPECT_EQ(Status(), "ON");
    EXPECT_EQ(PlayerPrefs::GetInt(StoredSwitch::kHaptics, -1), 1);
    CloseSettings();
    EXPECT_GE(PulsesWhileCutting(), 20) << "a pulse every other frame of cutting";

    OpenSettings();
    EXPECT_EQ(Status(), "ON") << "shown again, it keeps the stored choice";
    TapVibration();
    EXPECT_EQ(Status(), "OFF");
    EXPECT_EQ(PlayerPrefs::GetInt(StoredSwitch::kHaptics, -1), 0);
    CloseSettings();
    EXPECT_EQ(PulsesWhileCutting(), 0) << "off after cuts: the next request does not vibrate";
}

// Switched on after the gate has loaded "off" at the first cut: the tap
// alone opens the gate, as a new start would too.
TEST_F(HapticFeedbackSettingTest, SwitchingOnAfterTheFirstCutOpensTheGateAtOnce) {
    EXPECT_EQ(PulsesWhileCutting(), 0);
    OpenSettings();
    TapVibration();
    CloseSettings();
    EXPECT_GE(PulsesWhileCutting(), 20);
}

}  // namespace

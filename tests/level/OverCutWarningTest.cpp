// A cut below the target is seen and felt at once: the columns cut too deep
// flash red for a moment, and a pulse and a knock come when haptics and
// sound are on. Once per new too-deep contact: a tool held below the line
// while it goes on cutting warns once, a new contact warns again.

#include "tests/level/GuideFixture.h"

#include "data/PrefsManager.h"
#include "platform/audio.h"
#include "platform/device.h"

#include <algorithm>

namespace {

class OverCutWarningTest : public GuideFixture {
protected:
    AudioSource* Knock() const { return warning->_Sound.Get(); }
};

TEST_F(OverCutWarningTest, OneFlashPulseAndKnockPerNewTooDeepContactNotPerFrame) {
    PlayerPrefs::SetInt(PrefsManager::HapticFeedbackToggleStatusID, 1);
    PlayerPrefs::SetInt(PrefsManager::SoundToggleStatusID, 1);
    Launch();
    Tap(kCarveTool);
    const std::uint64_t requestsBefore = wood->fixLogRequests();
    Vector2 at = CutDeepAt(ThickestX(), 40);
    EXPECT_GT(wood->fixLogRequests() - requestsBefore, 10u) << "many cells, over many frames, went below the target";
    EXPECT_EQ(warning->warnings(), 1u) << "a tool held below the line warns once";
    EXPECT_EQ(warning->pulses(), 1u);
    EXPECT_EQ(warning->sounds(), 1u);
    EXPECT_TRUE(Knock()->isPlaying());
    // The flash covers the cells cut too deep, and goes after a moment.
    const auto& profile = wood->woodStrengths();
    const auto& target = wood->targetStrengths();
    bool overCutInFlash = false;
    for (int k = warning->flashFirst(); k < warning->flashEnd(); ++k)
        overCutInFlash = overCutInFlash || profile[static_cast<std::size_t>(k)] < 1.0f - target[static_cast<std::size_t>(k)];
    EXPECT_TRUE(overCutInFlash);
    EXPECT_GE(warning->flashEnd() - warning->flashFirst(), warning->_MinimumCells);
    Lift(at);
    app->StepSeconds(0.5f);
    EXPECT_FALSE(warning->flashing());
    EXPECT_FALSE(warning->_Flash->gameObject()->activeSelf());

    // A new contact below the line warns again, once: the finger goes down
    // again on the tool, still in the wood, and carries the cut on along the
    // log, towards the side where the wood is to stay thicker.
    const Vector3 tool = ToolPosition();
    const float ahead = tool.x + 0.5f, behind = tool.x - 0.5f;
    const auto radiusAt = [this](float x) {
        const int n = static_cast<int>(wood->targetStrengths().size());
        const int cell = std::clamp(static_cast<int>((x - wood->_MinPoint->position().x) / wood->GetLogWidth() * n), 0, n - 1);
        return 1.0f - wood->targetStrengths()[static_cast<std::size_t>(cell)];
    };
    const float along = radiusAt(ahead) >= radiusAt(behind) ? 0.5f : -0.5f;
    at = Drag(ScreenOf({tool.x, tool.y + 0.2f, 0.0f}), {along, 0.0f}, 20);
    EXPECT_EQ(warning->warnings(), 2u);
    EXPECT_TRUE(warning->flashing());
    EXPECT_TRUE(warning->_Flash->gameObject()->activeSelf());
    EXPECT_EQ(warning->pulses(), 2u);
    EXPECT_EQ(warning->sounds(), 2u);
    Lift(at);
}

TEST_F(OverCutWarningTest, WithHapticsAndSoundOffOnlyTheFlashShows) {
    // A fresh install: both switches off.
    Launch();
    Tap(kCarveTool);
    const long long vibrations = Device::VibrationCount();
    Lift(CutDeepAt(ThickestX(), 20));
    EXPECT_EQ(warning->warnings(), 1u);
    EXPECT_EQ(warning->pulses(), 0u);
    EXPECT_EQ(warning->sounds(), 0u);
    EXPECT_FALSE(Knock()->isPlaying());
    EXPECT_EQ(Device::VibrationCount(), vibrations);
}

}  // namespace

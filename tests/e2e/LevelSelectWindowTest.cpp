// The level select end to end: the real game in a window of its own Xvfb,
// on a fresh install (level 1 open, the rest locked). The first card sits
// in the middle in cream with its stars empty, the second beside it dimmed
// under its lock; the right arrow glides the row on by about one card.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/texture.h"
#include "tests/e2e/GameShot.h"
#include "tests/e2e/WindowFixture.h"
#include "tests/e2e/XSession.h"

namespace {

using namespace e2e;

float Brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }

class LevelSelectWindow : public WindowFixture {
protected:
    LevelSelectWindow() : WindowFixture("levelselect") {}
    std::shared_ptr<Texture2D> Shot(const std::string& name, const std::string& window, const std::string& events) {
        return GameShot(server, dir, name,
                        {SPINDLE_BINARY, "--scene", "LevelSelect", "--window", window, "--dt", "0.0166667",
                         "--frames", "40", "--script", Script(name, events).string()});
    }
};

TEST_F(LevelSelectWindow, TheFirstCardIsOpenTheSecondLockedAndTheRightArrowGlidesToIt) {
    auto plain = Shot("plain", "540x960", "");
    auto stepped = Shot("stepped", "540x960", R"({"frame":5,"tap":"Canvas/SafeArea/RightArrow"})");
    ASSERT_TRUE(plain && stepped);
    // Level 1's card body, beside its number.
    EXPECT_GT(Brightness(At(*plain, 120, 600)), 0.8f) << "the open card is cream";
    // Its middle star is empty: dark on the cream card.
    EXPECT_LT(Brightness(At(*plain, 270, 680)), 0.45f) << "no star earned yet";
    // Level 2's card at the right edge, under its lock's shade.
    EXPECT_LT(Brightness(At(*plain, 520, 650)), 0.6f) << "the locked card is dimmed";
    // The left arrow (its disc, left of the chevron) is dimmed at the start
    // of the row and lit after the step.
    const Color before = At(*plain, 20, 480), after = At(*stepped, 20, 480);
    EXPECT_GT(after.r - after.b, 0.5f) << "the lit arrow is orange";
    EXPECT_GT(after.r - after.b, before.r - before.b + 0.15f) << "the arrow at the start is dimmed";
    // One step later the locked card stands where the first one stood.
    EXPECT_LT(Brightness(At(*stepped, 120, 600)), 0.6f) << "the row moved on by about a card";
}

TEST_F(LevelSelectWindow, InLandscapeTheCardsStandInARowAboveTheBanner) {
    auto shot = Shot("landscape", "960x540", "");
    ASSERT_TRUE(shot);
    // The card's body left of its number: the row starts right of the
    // arrow's margin.
    EXPECT_GT(Brightness(At(*shot, 100, 300)), 0.8f) << "level 1's card beside the left arrow";
    EXPECT_LT(Brightness(At(*shot, 650, 380)), 0.6f) << "level 2's card, locked, further along the row";
}

}  // namespace

// One level played end to end in the real window: xdotool plays the shipped
// level-1 pass (tests/replays/level1_pass.json) by hand: it taps the
// tools, the colour and each area's Next button where they stand on screen,
// and makes the replay's short chisel pushes (press, one move, release),
// every sixth one, each carrying the travel of the ones it skips, to the
// complete panel. The screenshot must show the panel with as many lit stars
// as the dump's level section gives, and the controls of that outcome (Next
// Level when passed, Restart when not); the fix-log offer is gone.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/json.h"
#include "platform/texture.h"
#include "tests/e2e/LatheWindow.h"
#include "tests/e2e/XSession.h"

namespace {

using namespace e2e;

// The complete panel's card at 540 x 960: its cream face and the three star
// centres. The outcome's controls stand under the percentage; the first one
// met going down the card's left half tells the outcome.
constexpr int kCardX = 100, kCardY = 500;
constexpr int kStarX[] = {145, 270, 395};
constexpr int kStarY[] = {535, 520, 535};
// Below the deviation band and its legend, whose warm cells are not a control.
constexpr int kControlsX = 200, kControlsTop = 745, kControlsBottom = 900;

enum class Control { None, Green, Orange };

Control FirstControl(const Texture2D& shot) {
    for (int y = kControlsTop; y < kControlsBottom; ++y) {
        const Color c = At(shot, kControlsX, y);
        if (c.g > c.r + 0.2f && c.g > c.b + 0.2f) return Control::Green;
        if (c.r > 0.75f && c.r > c.g + 0.2f && c.b < 0.35f) return Control::Orange;
    }
    return Control::None;
}

// Where the replay's taps stand on screen.
bool TapPoint(const std::string& path, int& x, int& y) {
    y = kToolRowY;
    if (path.ends_with("/Next")) x = kNextX;
    else if (path.ends_with("/ChiselPointed")) x = kChiselButtonX;
    else if (path.ends_with("/Polisher") || path.ends_with("/PaintBrush")) x = kBrushButtonX;
    else if (path.ends_with("/Color1")) x = kRedX, y = kColoursY;
    else return false;
    return true;
}

// One xdotool run per few pushes: the pauses let each press, move and
// release reach a frame of its own.
class Pushes {
public:
    explicit Pushes(LatheWindow& lathe) : lathe_(lathe) {}
    void Add(int homeX, int homeY, int dx, int dy) {
        const std::string w = "--window " + lathe_.window() + " ";
        chain_ += "mousemove " + w + std::to_string(homeX) + " " + std::to_string(homeY) + " sleep 0.04 ";
        chain_ += "mousedown " + w + "1 sleep 0.04 ";
        chain_ += "mousemove " + w + std::to_string(homeX + dx) + " " + std::to_string(homeY + dy) + " sleep 0.04 ";
        chain_ += "mouseup " + w + "1 sleep 0.04 ";
        if (++count_ % 10 == 0) Flush();
    }
    void Flush() {
        if (!chain_.empty()) lathe_.Xdo(chain_);
        chain_.clear();
    }

private:
    LatheWindow& lathe_;
    std::string chain_;
    int count_ = 0;
};

// How many of the replay's pushes one hand-made push covers.
constexpr int kPushesPerStep = 6;

bool Lit(Color c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.35f; }

TEST(LevelWindow, OneLevelThroughItsStagesEndsOnTheCompletePanel) {
    LatheWindow lathe;
    ASSERT_TRUE(lathe.Open());
    Json replay = Json::parse(Slurp("tests/replays/level1_pass.json"));
    ASSERT_TRUE(replay.is_array());
    Pushes pushes(lathe);
    int pending = 0, dxSum = 0, dySum = 0, homeX = 0, homeY = 0, taps = 0;
    auto flushPush = [&] {
        if (pending) pushes.Add(homeX, homeY, dxSum, dySum);
        pending = dxSum = dySum = 0;
    };
    for (std::size_t i = 0; i < replay.size(); ++i) {
        const Json& e = replay[i];
        if (e.contains("tap")) {
            flushPush();
            pushes.Flush();
            int x = 0, y = 0;
            ASSERT_TRUE(TapPoint(e["tap"].get<std::string>(), x, y)) << "no place on screen for " << e["tap"];
            lathe.Click(x, y);
            ++taps;
        } else if (e["pointer"] == "down" && i + 1 < replay.size()) {
            homeX = e["x"].get<int>(), homeY = e["y"].get<int>();
            dxSum += replay[i + 1]["x"].get<int>() - homeX;
            dySum += replay[i + 1]["y"].get<int>() - homeY;
            if (++pending == kPushesPerStep) flushPush();
        }
    }
    flushPush();
    pushes.Flush();
    ASSERT_GE(taps, 6) << "the replay has lost its stages";
    // The count-up, the stars one after another and the coin burst.
    std::this_thread::sleep_for(std::chrono::milliseconds(4500));
    lathe.Close();

    ASSERT_TRUE(fs::exists(lathe.dumpPath())) << "no dump; stderr:\n" << Slurp(lathe.errPath());
    Json dump = Json::parse(Slurp(lathe.dumpPath()));
    const Json& level = dump["level"];
    ASSERT_TRUE(level["gameOver"].get<bool>()) << "the Next buttons did not walk the level to its end: stage "
                                               << level["stageIndex"];
    ASSERT_FALSE(level["percentage"].is_null()) << "the complete panel did not run";
    EXPECT_FALSE(level["fixLogOffered"].get<bool>()) << "the fix-log offer outlived the level";
    const int stars = level["stars"].get<int>();
    // A loaded machine may drop a push (press and move in one frame), which
    // only leaves wood uncut: the outcome may differ, the screen must match it.

    auto loaded = Texture2D::LoadPNG(lathe.shotPath().string());
    ASSERT_TRUE(loaded.ok()) << "no screenshot; stderr:\n" << Slurp(lathe.errPath());
    const Texture2D& shot = *loaded.value();
    const Color card = At(shot, kCardX, kCardY);
    EXPECT_GT(card.r, 0.85f) << "no panel card on screen";
    EXPECT_GT(card.g, 0.85f);
    int lit = 0;
    for (int i = 0; i < 3; ++i) lit += Lit(At(shot, kStarX[i], kStarY[i])) ? 1 : 0;
    EXPECT_EQ(lit, stars) << "the screen shows " << lit << " lit stars for " << level["percentage"] << "%";
    if (stars > 0)
        EXPECT_EQ(FirstControl(shot), Control::Green) << "a passed level without its green Next Level";
    else
        EXPECT_EQ(FirstControl(shot), Control::Orange) << "a failed level without its orange Restart";
}

}  // namespace

// The lathe's stand-in tool strip and a scripted replay of a player's drag.

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "data/PrefsManager.h"
#include "carving/WoodCuttingController.h"
#include "engine/adsim/AdSim.h"
#include "engine/headless/HeadlessApp.h"
#include "engine/core/InputScript.h"
#include "platform/json.h"
#include "scenes/GameRegistry.h"
#include "scenes/LatheControls.h"
#include "tests/engine_core/TempDir.h"
#include "tests/tools/ToolFixture.h"
#include "tools/ChiselTool.h"
#include "tools/PaintTool.h"
#include "tools/SmoothTool.h"

namespace {

// "Fix log" plays a rewarded video from the simulated network, on a clock
// the test moves: ready at once, five seconds long, and closed by the
// network at its end (or halfway, for a player who gives up).
class LatheStrip : public ToolFixture {
protected:
    void SetUp() override {
        AdSim::SetManualClock(true);
        AdSim::Configure({.latency = 0.0, .fill = 1.0, .duration = 5.0, .close = AdSim::CloseMode::End});
        ToolFixture::SetUp();
        WatchAds(0);
    }
    void TearDown() override {
        AdSim::Configure({});
        AdSim::SetManualClock(false);
    }
    // A hard push of a chisel straight up where the target is thickest (its
    // depth to cut, 1 - radius, smallest); gives that cell.
    int PushTooDeep() {
        const auto& depth = wood->targetStrengths();
        int mid = 40;
        for (int i = 40; i < 216; ++i)
            if (depth[i] < depth[mid]) mid = i;
        const float left = wood->_MinPoint->position().x, length = 2.0f * (0.0f - left);
        Vector3 at{left + (static_cast<float>(mid) + 0.5f) / 256.0f * length, LogBottom() - 0.35f, 0.0f};
        PlaceTool<ChiselTool>(1.0f, at);
        app.StepFrames(1);
        Down(at);
        for (int i = 1; i <= 25; ++i) MoveTo({at.x, at.y + 0.12f * static_cast<float>(i), 0.0f});
        Up({at.x, at.y + 3.0f, 0.0f});
        return mid;
    }
    // Hides and shows a stage's area, as the stage being shown again does.
    void ShowAgain(const char* path) {
        app.StepFrames(2);
        GameObject* area = FindObjectByPath(path);
        ASSERT_NE(area, nullptr) << path;
        area->SetActive(false);
        area->SetActive(true);
    }
    // The network's clock moves on, what it reports is handed over, and the
    // frames that run it pass.
    void WatchAds(double seconds) {
        AdSim::Advance(seconds);
        AdSim::Settle();
        app.StepFrames(2);
    }
};

TEST_F(LatheStrip, EachTapPutsOneFreshToolAtTheToolPoint) {
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/Carve/Tools/Row/ChiselPointed"));
    app.StepFrames(1);
    GameObject* first = wood->ActiveTool.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first->GetComponent<ChiselTool>(), nullptr);
    Vector3 at = first->transform()->position(), point = wood->ToolInstantiatePoint->position();
    EXPECT_FLOAT_EQ(at.x, point.x);
    EXPECT_FLOAT_EQ(at.y, point.y);

    // The next stage takes the chisel away; its area has the smoother.
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/Carve/Next"));
    app.StepFrames(1);
    EXPECT_EQ(FindObjectsOfType<Tool>().size(), 0u) << "the chisel stays on the lathe in the next stage";
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/Smooth/Tools/Row/Smoother"));
    app.StepFrames(1);
    EXPECT_NE(wood->ActiveTool.Get()->GetComponent<SmoothTool>(), nullptr);
    EXPECT_EQ(FindObjectsOfType<Tool>().size(), 1u);

    // The same tool again: a fresh copy replaces the one on the lathe.
    GameObject* smoother = wood->ActiveTool.Get();
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/Smooth/Tools/Row/Smoother"));
    app.StepFrames(1);
    EXPECT_NE(wood->ActiveTool.Get(), smoother);
    EXPECT_EQ(FindObjectsOfType<Tool>().size(), 1u);
}

// A locked tool shows its lock and cannot be picked until it is bought;
// once bought (its flag in the preference store, seen when its stage shows
// again) it can, and the lock goes.
TEST_F(LatheStrip, ALockedToolIsPickedOnlyOnceBought) {
    GameObject* lock = FindObjectByPath("Canvas/SafeArea/Carve/Tools/Row/ChiselRound/Lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->activeSelf());
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/Carve/Tools/Row/ChiselRound"));
    app.StepFrames(1);
    EXPECT_EQ(wood->ActiveTool.Get(), nullptr) << "a locked tool was picked";
    EXPECT_EQ(FindObjectsOfType<Tool>().size(), 0u);

    PrefsManager::SetToolUnlockStatus("ChiselRound", true);
    ShowAgain("Canvas/SafeArea/Carve");
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/Carve/Tools/Row/ChiselRound"));
    app.StepFrames(1);
    ASSERT_NE(wood->ActiveTool.Get(), nullptr) << "a bought tool cannot be picked";
    EXPECT_NE(wood->ActiveTool.Get()->GetComponent<ChiselTool>(), nullptr);
    EXPECT_FALSE(lock->activeSelf());
}

TEST_F(LatheStrip, AColourTintsTheBrushOnTheLathe) {
    for (const char* stage : {"Canvas/SafeArea/Carve/Next", "Canvas/SafeArea/Smooth/Next", "Canvas/SafeArea/Polish/Next"}) {
        ASSERT_TRUE(app.Tap(stage));
        app.StepFrames(1);
    }
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/Paint/Tools/Row/PaintBrush"));
    app.StepFrames(2);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/Paint/Colors/Row/Color1"));
    app.StepFrames(1);
    auto* brush = FindObjectOfType<PaintTool>();
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(wood->PaintColor, brush->_PaintLayer->color);
    EXPECT_GT(wood->PaintColor.r, 0.8f);
    EXPECT_LT(wood->PaintColor.g, 0.3f);
}

TEST_F(LatheStrip, TheFixButtonShowsWhenACutGoesTooDeepAndRepairsTheLog) {
    auto* strip = FindObjectOfType<LatheControls>();
    ASSERT_NE(strip, nullptr);
    GameObject* fix = strip->_FixButton;
    ASSERT_NE(fix, nullptr);
    EXPECT_FALSE(fix->activeSelf());

    const auto& depth = wood->targetStrengths();
    const int mid = PushTooDeep();
    ASSERT_LT(wood->woodStrengths()[mid], 1.0f - depth[mid]) << "the push did not cut below the target";
    EXPECT_TRUE(fix->activeSelf());

    ASSERT_TRUE(app.Tap("Canvas/SafeArea/FixLog"));
    auto overlay = AdSim::Overlay();
    ASSERT_TRUE(overlay) << "the repair's video is not on screen";
    EXPECT_EQ(overlay->kind, AdSim::AdKind::RewardedVideo);
    WatchAds(2.0);
    EXPECT_TRUE(fix->activeSelf()) << "repaired before the video ended";
    EXPECT_LT(wood->woodStrengths()[mid], 1.0f - depth[mid]);
    WatchAds(3.5);
    EXPECT_FALSE(AdSim::Overlay());
    EXPECT_FALSE(fix->activeSelf());
    EXPECT_GE(wood->woodStrengths()[mid], 1.0f - depth[mid]);
}

// A player who closes the video early gets no repair, and the offer stays.
TEST_F(LatheStrip, AFixLogVideoClosedEarlyRepairsNothing) {
    auto* strip = FindObjectOfType<LatheControls>();
    ASSERT_NE(strip, nullptr);
    AdSim::Configure({.latency = 0.0, .fill = 1.0, .duration = 5.0, .close = AdSim::CloseMode::Early});
    AdManager::Instance()->LoadRewardedVideoAd();
    WatchAds(0);
    const int mid = PushTooDeep();
    ASSERT_LT(wood->woodStrengths()[mid], 1.0f - wood->targetStrengths()[mid]);
    const std::vector<float> before = wood->woodStrengths();
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/FixLog"));
    ASSERT_TRUE(AdSim::Overlay());
    WatchAds(10.0);
    EXPECT_FALSE(AdSim::Overlay()) << "the network did not close the video";
    EXPECT_TRUE(strip->_FixButton->activeSelf());
    EXPECT_EQ(wood->woodStrengths(), before);
}

// The flat chisel cut the log's left end below the target and was let go
// there, its head still in the wood. After the repair the next touch must
// not cut the mended wood away again: the repair takes the tool back to the
// tool point. This is the case where "Fix log" seemed to stay.
TEST_F(LatheStrip, ARepairHoldsWhenTheNextTouchComesAfterItAndKeyPWithdrawsTheOffer) {
    auto* strip = FindObjectOfType<LatheControls>();
    ASSERT_NE(strip, nullptr);
    GameObject* fix = strip->_FixButton;
    auto overCut = [&] {
        int count = 0;
        for (std::size_t k = 0; k < wood->woodStrengths().size(); ++k)
            if (wood->woodStrengths()[k] < 1.0f - wood->targetStrengths()[k]) ++count;
        return count;
    };
    auto cutTheLeftEnd = [&] {
        ASSERT_TRUE(app.Tap("Canvas/SafeArea/Carve/Tools/Row/ChiselFlat"));
        app.StepFrames(2);
        Vector3 finger = wood->ToolInstantiatePoint->position();
        Down(finger);
        for (int i = 0; i < 20; ++i) MoveTo(finger += Vector3{-0.1f, 0.0f, 0.0f});
        for (int i = 0; i < 70; ++i) MoveTo(finger += Vector3{0.0f, 0.1f, 0.0f});
        Up(finger);
        ASSERT_GT(overCut(), 0) << "the push did not cut below the target";
        ASSERT_TRUE(fix->activeSelf());
    };
    auto touchAgain = [&] {
        const Vector3 finger{0.0f, LogBottom() - 3.0f, 0.0f};
        Down(finger);
        MoveTo(finger + Vector3{0.01f, 0.0f, 0.0f});
        Up(finger);
    };

    PrefsManager::SetToolUnlockStatus("ChiselFlat", true);  // bought
    ShowAgain("Canvas/SafeArea/Carve");
    cutTheLeftEnd();
    // Press and release on the button, as a finger does.
    const Rect button = static_cast<RectTransform*>(fix->transform())->screenRect();
    const Vector2 centre{button.x + button.width * 0.5f, button.y + button.height * 0.5f};
    app.PointerMove(centre);
    app.PointerDown(centre);
    app.StepFrames(1);
    app.PointerUp(centre);
    app.StepFrames(1);
    WatchAds(5.5);  // the repair's video, watched to its end
    ASSERT_FALSE(fix->activeSelf());
    ASSERT_EQ(overCut(), 0);
    const std::vector<float> repaired = wood->woodStrengths();
    touchAgain();
    EXPECT_EQ(overCut(), 0) << "the next touch cut the repair away";
    EXPECT_EQ(wood->woodStrengths(), repaired);
    EXPECT_FALSE(fix->activeSelf());

    cutTheLeftEnd();
    app.PressKey(KeyCode::P);
    app.StepFrames(1);
    EXPECT_FALSE(fix->activeSelf()) << "key P repaired the log but left the offer up";
    touchAgain();
    EXPECT_EQ(overCut(), 0);
}

TEST(LatheMatchLabel, RoundsHalvesToEven) {
    struct Case {
        float share;
        int shown;
    };
    for (const Case c : {Case{0.0f, 0}, Case{0.125f, 12}, Case{0.375f, 38}, Case{0.625f, 62}, Case{0.875f, 88},
                         Case{0.7051f, 71}, Case{0.6949f, 69}, Case{1.0f, 100}})
        EXPECT_EQ(LatheControls::MatchPercent(c.share), c.shown) << c.share;
}

// A drag written as a script, in window pixels from the top-left: tap the
// pointed chisel, press below the log, push up into it and along.
std::string DragScript() {
    Json events = Json::array();
    events.push_back({{"frame", 2}, {"tap", "Canvas/SafeArea/Carve/Tools/Row/ChiselPointed"}});
    int frame = 4;
    events.push_back({{"frame", frame++}, {"pointer", "down"}, {"x", 270}, {"y", 700}});
    for (int y = 690; y >= 380; y -= 10) events.push_back({{"frame", frame++}, {"pointer", "move"}, {"x", 270}, {"y", y}});
    for (int x = 275; x <= 380; x += 5) events.push_back({{"frame", frame++}, {"pointer", "move"}, {"x", x}, {"y", 380}});
    events.push_back({{"frame", frame}, {"pointer", "up"}, {"x", 380}, {"y", 380}});
    return events.dump();
}

std::vector<float> ReplayDrag() {
    TempDataDir data;
    HeadlessApp replay;
    RegisterGame(GameStart{});
    auto script = InputScript::Parse(DragScript());
    EXPECT_TRUE(script.ok());
    replay.backend().SetScript(std::move(script).value());
    EXPECT_TRUE(replay.world().Boot("SampleScene", PreludeFor("SampleScene")));
    replay.StepFrames(120);
    WoodCuttingController* controller = WoodCuttingController::Instance();
    return controller ? controller->woodStrengths() : std::vector<float>{};
}

TEST(LatheReplay, AScriptedDragCutsUnderItsSpanAndReplaysIdentically) {
    std::vector<float> first = ReplayDrag();
    ASSERT_EQ(first.size(), 256u);
    int lo = -1, hi = -1;
    for (int i = 0; i < 256; ++i)
        if (first[i] < 1.0f) {
            if (lo < 0) lo = i;
            hi = i;
        }
    ASSERT_GE(lo, 0) << "the scripted drag cut nothing";
    EXPECT_GE(lo, 128 - 14);
    EXPECT_GE(hi - lo, 30);
    EXPECT_EQ(ReplayDrag(), first) << "the same script carved differently";
}

}  // namespace

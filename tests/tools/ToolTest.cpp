// Finger following, UI blocking, the effect routine and the chisel's pulses.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/log.h"
#include "tests/tools/ToolFixture.h"
#include "tools/PolishTool.h"
#include "tools/SmoothTool.h"

namespace {

class ToolTest : public ToolFixture {
protected:
    ChiselTool* HapticChiselPushedIn(Vector3& finger);
};

// The smoother stays in contact while its head is in the wood (a chisel only
// in steps that lower wood), so it shows the factor frame after frame.
TEST_F(ToolTest, FollowsOneToOneOutOfTheWoodAndAQuarterInItWithoutJumps) {
    const float below = LogBottom() - 1.0f;
    auto* tool = PlaceTool<SmoothTool>(0.25f, {0.0f, below, 0.0f});
    app.StepFrames(1);
    Vector3 finger{0.0f, below - 0.5f, 0.0f};  // the press keeps an offset to the tool
    Down(finger);
    // Out of the wood: the tool moves as far as the finger.
    finger.y += 0.4f;
    MoveTo(finger);
    EXPECT_NEAR(tool->transform()->position().y, below + 0.4f, 1e-3f);
    EXPECT_FALSE(tool->moveHardnessEnabled());

    // Push the head into the wood; contact is read one frame late.
    int frames = 0;
    while (!tool->moveHardnessEnabled() && ++frames < 200) {
        finger.y += 0.04f;
        MoveTo(finger);
    }
    ASSERT_TRUE(tool->moveHardnessEnabled());
    // The re-anchor frame moved the tool by nothing; from here a quarter.
    for (int i = 0; i < 5; ++i) {
        float before = tool->transform()->position().y;
        finger.y += 0.04f;
        MoveTo(finger);
        ASSERT_TRUE(tool->moveHardnessEnabled()) << i;
        EXPECT_NEAR(tool->transform()->position().y - before, 0.01f, 1e-4f) << i;
    }

    // Pull down: the first frame still lags at a quarter, then contact ends
    // and the tool follows one to one from where it is, without a jump.
    std::vector<float> steps;
    for (int i = 0; i < 4; ++i) {
        float before = tool->transform()->position().y;
        finger.y -= 0.2f;
        MoveTo(finger);
        steps.push_back(tool->transform()->position().y - before);
    }
    EXPECT_NEAR(steps[0], -0.05f, 1e-4f);
    EXPECT_FALSE(tool->moveHardnessEnabled());
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_GE(steps[i], -0.2f - 1e-4f) << "no jump at step " << i;
        EXPECT_LE(steps[i], 0.0f) << i;
    }
    EXPECT_NEAR(steps.back(), -0.2f, 1e-4f);
    EXPECT_FLOAT_EQ(tool->transform()->position().z, 0.0f);
}

TEST_F(ToolTest, ZeroHardnessAlwaysFollowsAndZNeverChanges) {
    auto* tool = PlaceTool<ChiselTool>(0.0f, {0.0f, LogBottom() - 0.5f, 0.7f});
    app.StepFrames(1);
    Vector3 finger{0.3f, LogBottom() - 1.0f, 0.0f};
    Down(finger);
    for (int i = 0; i < 20; ++i) {
        finger.y += 0.05f;
        MoveTo(finger);
        EXPECT_NEAR(tool->transform()->position().y, LogBottom() - 0.5f + 0.05f * static_cast<float>(i + 1), 1e-3f);
        EXPECT_FLOAT_EQ(tool->transform()->position().z, 0.7f);
    }
}

TEST_F(ToolTest, PressThatBeganOnUIDoesNothingUntilTheNextPress) {
    auto* tool = PlaceTool<ChiselTool>(0.0f, {0.0f, LogBottom() - 1.0f, 0.0f});
    app.StepFrames(1);
    // The left half of the screen is UI.
    EventSystem::SetHitTest([](Vector2 p, std::vector<GameObject*>& hits) {
        if (p.x < 270.0f) hits.push_back(nullptr);
    });
    Vector3 start = tool->transform()->position();
    Vector3 onUI{-2.0f, LogBottom() - 1.0f, 0.0f};
    ASSERT_LT(Screen(onUI).x, 270.0f);
    Down(onUI);
    MoveTo({1.0f, LogBottom(), 0.0f});  // moving off the UI changes nothing
    EXPECT_TRUE(tool->blockInput());
    EXPECT_EQ(tool->transform()->position().x, start.x);
    EXPECT_EQ(tool->transform()->position().y, start.y);
    Up({1.0f, LogBottom(), 0.0f});

    // A press outside UI works, and keeps working over UI.
    Vector3 finger{1.0f, LogBottom() - 1.0f, 0.0f};
    Down(finger);
    finger.x = -2.0f;
    MoveTo(finger);
    EXPECT_FALSE(tool->blockInput());
    EXPECT_NEAR(tool->transform()->position().x, start.x - 3.0f, 1e-3f);
    EventSystem::SetHitTest(nullptr);
}

TEST_F(ToolTest, EffectStartsWithinAFrameOfContactAndStopsHalfASecondAfter) {
    auto* tool = PlaceTool<ChiselTool>(0.0f, {0.0f, LogBottom() - 0.5f, 0.0f});
    app.StepFrames(1);
    ParticleSystem* vfx = tool->_Vfx.Get();
    EXPECT_FALSE(vfx->isPlaying());
    Vector3 finger{0.0f, LogBottom() - 0.5f, 0.0f};
    Down(finger);
    finger.y += 0.6f;  // head top 0.1 into the wood
    MoveTo(finger);
    ASSERT_TRUE(wood->IsContacting());
    app.StepFrames(1);
    EXPECT_TRUE(vfx->isPlaying());

    // Out of the wood below the log: the next step clears the flag.
    finger.y -= 2.0f;
    MoveTo(finger);
    app.StepFrames(1);
    ASSERT_FALSE(wood->IsContacting());
    double stoppedContact = Time::GetTime();
    while (vfx->isPlaying() && Time::GetTime() - stoppedContact < 2.0) app.StepFrames(1);
    EXPECT_FALSE(vfx->isPlaying());
    EXPECT_NEAR(Time::GetTime() - stoppedContact, 0.5, 2.5 / 60.0);
}

// With haptics on, a chisel under the log, the finger down and pushed into the wood.
ChiselTool* ToolTest::HapticChiselPushedIn(Vector3& finger) {
    AndroidManager::EnableHapticFeedback();
    PrefsManager::SetHapticFeedbackToggleStatus(true);
    auto* tool = PlaceTool<ChiselTool>(0.0f, {0.0f, LogBottom() - 0.5f, 0.0f});
    app.StepFrames(1);
    finger = {0.0f, LogBottom() - 0.5f, 0.0f};
    Down(finger);
    finger.y += 0.6f;
    MoveTo(finger);
    return tool;
}

TEST_F(ToolTest, ChiselPulsesAtMostEveryTwentyMillisecondsWhenHapticsAreOn) {
    Vector3 finger;
    HapticChiselPushedIn(finger);
    long long before = Device::VibrationCount();
    // 60 frames of contact at 60 fps: a pulse every second frame.
    // Sweeping along the log reaches fresh wood every frame.
    for (int i = 0; i < 60; ++i) {
        finger.x += 0.03f;
        MoveTo(finger);
    }
    long long pulses = Device::VibrationCount() - before;
    EXPECT_GE(pulses, 29);
    EXPECT_LE(pulses, 31);
}

// Frames exactly as long as the pulse spacing: the timer runs down to 0 in
// the frame after a pulse and must go below it before the next, so the
// chisel pulses every second frame, not every frame.
class ChiselAtFiftyFrames : public ToolFixture {
protected:
    ChiselAtFiftyFrames() : ToolFixture(0.02f) {}
};

TEST_F(ChiselAtFiftyFrames, FramesAsLongAsThePulseSpacingPulseEverySecondFrame) {
    AndroidManager::EnableHapticFeedback();
    PrefsManager::SetHapticFeedbackToggleStatus(true);
    // The sweep may pass below the level's target, whose own warning pulse
    // is not the chisel's: only the chisel's pulses are counted here.
    GameObject* overCut = FindObjectByPath("OverCutWarning");
    ASSERT_NE(overCut, nullptr);
    overCut->SetActive(false);
    auto* tool = PlaceTool<ChiselTool>(0.0f, {0.0f, LogBottom() - 0.5f, 0.0f});
    ASSERT_FLOAT_EQ(tool->executeTimeDelay, 0.02f);
    app.StepFrames(1);
    Vector3 finger{0.0f, LogBottom() - 0.5f, 0.0f};
    Down(finger);
    finger.y += 0.6f;
    MoveTo(finger);
    ASSERT_TRUE(wood->IsContacting());
    const long long before = Device::VibrationCount();
    int contactFrames = 0;
    for (int i = 0; i < 60; ++i) {
        contactFrames += wood->IsContacting() ? 1 : 0;  // what this frame's contact check reads
        finger.x += 0.03f;
        MoveTo(finger);
    }
    ASSERT_EQ(contactFrames, 60) << "the sweep must reach fresh wood every frame";
    EXPECT_EQ(Device::VibrationCount() - before, 30);
}

// The finger lifts in a frame that cut: from then on nothing is in the
// wood, so the phone stops buzzing and the chips stop at once.
TEST_F(ToolTest, ALiftedChiselStopsPulsingAndItsEffectEnds) {
    Vector3 finger;
    auto* tool = HapticChiselPushedIn(finger);
    for (int i = 0; i < 10; ++i) {
        finger.x += 0.03f;
        MoveTo(finger);
    }
    ASSERT_TRUE(wood->IsContacting()) << "the last step before the lift must have cut";
    ASSERT_TRUE(tool->_Vfx->isPlaying());
    app.PointerUp(Screen(finger));
    const long long before = Device::VibrationCount();
    app.StepFrames(1);
    EXPECT_FALSE(tool->_Vfx->isPlaying()) << "the effect ends with the lift";
    app.StepFrames(5 * 60);
    EXPECT_EQ(Device::VibrationCount(), before) << "pulses with no finger on the screen";
    EXPECT_FALSE(wood->IsContacting());
    EXPECT_FALSE(tool->_Vfx->isPlaying());
}

// Key P repairs the log while the finger holds the chisel still in the
// wood: the chisel goes back to the tool point, out of the wood, and holding
// the finger there for two seconds gives no pulse and no chips.
TEST_F(ToolTest, AChiselHeldStillThroughKeyPsRepairStopsPulsingAndItsChipsEnd) {
    AndroidManager::EnableHapticFeedback();
    PrefsManager::SetHapticFeedbackToggleStatus(true);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/Carve/Tools/Row/ChiselPointed"));
    app.StepFrames(2);
    auto* tool = wood->ActiveTool.Get() ? wood->ActiveTool->GetComponent<ChiselTool>() : nullptr;
    ASSERT_NE(tool, nullptr);
    Vector3 finger = wood->ToolInstantiatePoint->position();
    Down(finger);
    // Up into the wood: the frame before the repair cuts.
    for (int i = 0; i < 100 && !wood->IsContacting(); ++i) MoveTo(finger += Vector3{0.0f, 0.05f, 0.0f});
    ASSERT_TRUE(wood->IsContacting()) << "the last step before the repair must have cut";
    ASSERT_TRUE(tool->_Vfx->isPlaying());

    app.PressKey(KeyCode::P);
    app.StepFrames(1);
    const Vector3 at = tool->transform()->position(), point = wood->ToolInstantiatePoint->position();
    ASSERT_FLOAT_EQ(at.x, point.x);
    ASSERT_FLOAT_EQ(at.y, point.y);
    const long long before = Device::VibrationCount();
    const std::vector<float> repaired = wood->woodStrengths();
    app.StepFrames(2 * 60);  // the finger stays down, still
    EXPECT_EQ(Device::VibrationCount() - before, 0) << "pulses from a chisel at the tool point";
    EXPECT_FALSE(wood->IsContacting());
    EXPECT_FALSE(tool->_Vfx->isPlaying()) << "chips at the tool point";
    EXPECT_EQ(wood->woodStrengths(), repaired);
}

// A tool that lost its head marks cannot cut; it says so instead of
// silently working nothing.
TEST_F(ToolTest, AToolWithoutHeadMarksSaysSo) {
    std::string errors;
    int token = Debug::LogMessageReceived().Subscribe([&](const std::string& text, const std::string&, LogType type) {
        if (type == LogType::Error) errors += text + "\n";
    });
    auto* tool = PlaceTool<ChiselTool>(0.0f, {0.0f, LogBottom() - 0.5f, 0.0f});
    tool->_ChiselEnd = nullptr;
    app.StepFrames(1);
    Debug::LogMessageReceived().Unsubscribe(token);
    EXPECT_NE(errors.find("head marks"), std::string::npos) << errors;
}

// A log whose end marks give it no usable length (degenerate scene data):
// the chisel's width against it is infinite or not a number. The log is
// refused once, with one line, and every chisel gets an empty head instead
// of one of billions of columns.
TEST_F(ToolTest, AChiselOnALogWithoutUsableLengthGetsNoHeadAndOneLine) {
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 minPoint = wood->_MinPoint->position(), maxPoint = wood->_MaxPoint->position();
    std::vector<std::string> refusals;
    int token = Debug::LogMessageReceived().Subscribe([&](const std::string& text, const std::string&, LogType type) {
        if (type == LogType::Error && text.find("no length") != std::string::npos) refusals.push_back(text);
    });
    struct Case {
        const char* name;
        float rightEnd;
    };
    for (const Case& c : {Case{"zero length", minPoint.x}, Case{"ends swapped", minPoint.x - 1.0f},
                          Case{"infinitely long", inf}, Case{"not a number", std::nanf("")}}) {
        wood->_MaxPoint->SetPosition({c.rightEnd, maxPoint.y, maxPoint.z});
        for (int copy = 0; copy < 2; ++copy) {
            auto* tool = PlaceTool<ChiselTool>(0.0f, {0.0f, LogBottom() - 0.5f, 0.0f});
            app.StepFrames(1);
            EXPECT_EQ(wood->chiselStrengths().size(), 0u) << c.name;
            EXPECT_EQ(wood->chiselRatio(), 0.0f) << c.name;
            Object::Destroy(tool->gameObject());
            app.StepFrames(1);
        }
    }
    Debug::LogMessageReceived().Unsubscribe(token);
    EXPECT_EQ(refusals.size(), 1u) << "the log is refused once, not at every tool start";
}

// A log only a hair long is a length, but a head measured against it is
// wider than the whole log many times over: its profile keeps one column per cell.
TEST_F(ToolTest, AHeadWiderThanTheLogKeepsOneColumnPerCell) {
    const Vector3 minPoint = wood->_MinPoint->position(), maxPoint = wood->_MaxPoint->position();
    wood->_MaxPoint->SetPosition({minPoint.x + 1e-6f, maxPoint.y, maxPoint.z});
    PlaceTool<ChiselTool>(0.0f, {0.0f, LogBottom() - 0.5f, 0.0f});
    app.StepFrames(1);
    EXPECT_GT(wood->chiselRatio(), 1000.0f);
    EXPECT_EQ(wood->chiselStrengths().size(), wood->woodStrengths().size());
}

TEST_F(ToolTest, ChiselHandsCutDepthToItsEffect) {
    auto* tool = PlaceTool<ChiselTool>(0.0f, {0.0f, LogBottom() - 0.5f, 0.0f});
    auto* material = tool->_Vfx->GetComponent<Renderer>()->material();
    app.StepFrames(1);
    Vector3 finger{0.0f, LogBottom() - 0.5f, 0.0f};
    Down(finger);
    finger.y += 0.8f;
    MoveTo(finger);
    MoveTo(finger);
    EXPECT_FLOAT_EQ(material->GetFloat("_Lerp"), wood->GetLevelOfCarve());
    EXPECT_GT(material->GetFloat("_Lerp"), 0.0f);
}

// A chisel that logs what each frame step does, in order.
class ProbeTool : public ChiselTool {
public:
    struct Event {
        long long frame;
        bool check;    // true: the contact check, false: the step of work
        bool contact;  // the flag as it read at the check, as it was left by the step
    };
    std::vector<Event> events;

    void ExecuteTool() override {
        ChiselTool::ExecuteTool();
        events.push_back({Time::FrameCount(), false, WoodCuttingController::Instance()->IsContacting()});
    }

protected:
    void CheckContact() override {
        events.push_back({Time::FrameCount(), true, WoodCuttingController::Instance()->IsContacting()});
        Tool::CheckContact();
    }
};

TEST_F(ToolTest, EachFrameChecksContactFirstAndReadsWhatTheLastStepLeft) {
    auto* tool = PlaceTool<ProbeTool>(0.0f, {0.0f, LogBottom() - 0.5f, 0.0f});
    app.StepFrames(1);
    Vector3 finger{0.0f, LogBottom() - 0.5f, 0.0f};
    Down(finger);
    for (int i = 0; i < 12; ++i) {
        finger.y += 0.06f;  // into the wood and deeper: steps that cut and steps that do not
        MoveTo(finger);
    }
    const auto& events = tool->events;
    ASSERT_GE(events.size(), 20u);
    bool sawContact = false;
    for (std::size_t i = 1; i < events.size(); ++i) {
        const auto& e = events[i];
        const auto& before = events[i - 1];
        if (e.check) continue;
        ASSERT_TRUE(before.check) << "a step of work not preceded by the check, event " << i;
        ASSERT_EQ(before.frame, e.frame) << i;
        sawContact = sawContact || e.contact;
        if (i + 1 < events.size()) {
            // The next frame's check reads the flag this step left.
            EXPECT_TRUE(events[i + 1].check) << i;
            EXPECT_EQ(events[i + 1].contact, e.contact) << i;
            EXPECT_EQ(events[i + 1].frame, e.frame + 1) << i;
        }
    }
    EXPECT_TRUE(sawContact) << "the push never reached the wood";
}

// The finishing tools work their own surface through the base frame step,
// give no pulses and set no "_Lerp"; a head pulled below the log clears the
// flag, so their effects stop half a second later.
struct Surfaces {
    std::vector<Color> polish, paint;
};
Surfaces Read(const WoodCuttingController& wood) {
    Surfaces s;
    for (int x = 0; x < wood.polishTexture()->width(); ++x) s.polish.push_back(wood.polishTexture()->GetPixel(x, 0));
    for (int x = 0; x < wood.paintTexture()->width(); ++x) s.paint.push_back(wood.paintTexture()->GetPixel(x, 0));
    return s;
}

TEST_F(ToolTest, FinishingToolsWorkTheirSurfaceAndTheirEffectStopsBelowTheLog) {
    enum class Kind { Smooth, Polish, Paint };
    struct Case {
        const char* name;
        Kind kind;
    };
    for (const Case& c : {Case{"smoother", Kind::Smooth}, Case{"polisher", Kind::Polish}, Case{"paint", Kind::Paint}}) {
        SCOPED_TRACE(c.name);
        PrefsManager::SetHapticFeedbackToggleStatus(true);
        AndroidManager::EnableHapticFeedback();
        const Vector3 at{0.0f, LogBottom() - 0.5f, 0.0f};
        Tool* tool = nullptr;
        switch (c.kind) {
            case Kind::Smooth: tool = PlaceTool<SmoothTool>(0.0f, at); break;
            case Kind::Polish: tool = PlaceTool<PolishTool>(0.0f, at); break;
            case Kind::Paint: tool = PlaceTool<PaintTool>(0.0f, at); break;
        }
        auto* material = tool->_Vfx->GetComponent<Renderer>()->material();
        material->SetFloat("_Lerp", 0.125f);
        app.StepFrames(1);
        const std::vector<float> profile = wood->woodStrengths();
        const long long pulsesBefore = Device::VibrationCount();
        const Surfaces before = Read(*wood);

        Vector3 finger = at;
        Down(finger);
        finger.y += 0.6f;  // head top 0.1 into the wood
        MoveTo(finger);
        for (int i = 0; i < 10; ++i) {
            finger.x += 0.01f;
            MoveTo(finger);
        }
        ASSERT_TRUE(wood->IsContacting());
        EXPECT_TRUE(tool->_Vfx->isPlaying());
        EXPECT_EQ(Device::VibrationCount(), pulsesBefore) << "only the chisel pulses";
        EXPECT_EQ(material->GetFloat("_Lerp"), 0.125f) << "only the chisel sets the effect's depth";

        const Surfaces after = Read(*wood);
        EXPECT_EQ(after.polish != before.polish, c.kind == Kind::Polish);
        EXPECT_EQ(after.paint != before.paint, c.kind == Kind::Paint);
        EXPECT_EQ(wood->woodStrengths(), profile) << "a finishing tool never cuts a fresh log";

        // Down below the log in one move: the step clears the flag.
        finger.y -= 2.0f;
        MoveTo(finger);
        ASSERT_FALSE(wood->IsContacting());
        const double lost = Time::GetTimeAsDouble();
        while (tool->_Vfx->isPlaying() && Time::GetTimeAsDouble() - lost < 2.0) app.StepFrames(1);
        EXPECT_FALSE(tool->_Vfx->isPlaying());
        EXPECT_NEAR(Time::GetTimeAsDouble() - lost, 0.5, 2.5 / 60.0);
        Up(finger);

        Object::Destroy(tool->gameObject());
        app.StepFrames(1);
        // A fresh log for the next tool.
        wood->FixLog();
    }
}

TEST(AndroidManager, GateFollowsTheStoredSwitch) {
    TempDataDir dir;
    HeadlessApp app;
    struct Case {
        const char* name;
        int stored;        // -1: key absent (fresh install)
        int beforeFirst;   // -1 none, 0 disable, 1 enable before the first pulse
        bool vibrates;
    };
    for (const Case& c : {Case{"fresh install", -1, -1, false}, Case{"stored on", 1, -1, true},
                          Case{"stored off", 0, -1, false},
                          Case{"enabled before first pulse, store off", 0, 1, false},
                          Case{"switched on in settings first", 1, 1, true}}) {
        AndroidManager::ResetForTesting();
        PlayerPrefs::DeleteAll();
        if (c.stored >= 0) PrefsManager::SetHapticFeedbackToggleStatus(c.stored == 1);
        if (c.beforeFirst == 1) AndroidManager::EnableHapticFeedback();
        if (c.beforeFirst == 0) AndroidManager::DisableHapticFeedback();
        long long before = Device::VibrationCount();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(AndroidManager::HapticFeedback(), c.vibrates) << c.name;
        EXPECT_EQ(Device::VibrationCount() - before, c.vibrates ? 3 : 0) << c.name;
    }
    // Switched off after cuts: the next request does not vibrate.
    AndroidManager::DisableHapticFeedback();
    EXPECT_FALSE(AndroidManager::HapticFeedback());
}

}  // namespace

// The first level's hints as a new player meets them: each step's hint in
// turn, driven by real taps and drags; each shown once, remembered over a
// new start on the same data folder, and back after "Show hints again" in
// the settings popup; never on a later level; and never in the way of a
// tap or a drag.

#include "tests/level/GuideFixture.h"

#include "data/PrefsManager.h"
#include "engine/core/InputScript.h"
#include "platform/json.h"
#include "framework/SettingsManager.h"

namespace {

using Step = GuideHints::Step;

const char* kHintsButton = "PersistentCanvas/SettingsPopup/SafeArea/Panel/HintsButton";

class GuideHintsTest : public GuideFixture {
protected:
    // The tool on the lathe pushed up from where it waits until its mark is
    // half a radius above the log's lower surface (its head well in the
    // wood), the finger still down.
    Vector2 PushIntoTheWood() {
        const Vector3 tool = ToolPosition();
        const Vector2 from = ScreenOf({tool.x, tool.y - 0.3f, 0.0f});
        const float radius = Axis() - LogBottom();
        return Drag(from, {0.0f, LogBottom() - tool.y + radius * 0.55f}, 40);
    }
};

TEST_F(GuideHintsTest, AFreshInstallShowsEachCarvingStepInTurnAndRemembersEachAsShown) {
    Launch();
    EXPECT_EQ(hints->shown(), Step::TapTool);
    EXPECT_EQ(HintLine(), "Tap a tool");
    EXPECT_TRUE(FindObjectByPath("Canvas/Hints/Hand")->activeInHierarchy());
    EXPECT_TRUE(PrefsManager::GetHintShown(PrefsManager::HintTapToolID));
    EXPECT_FALSE(PrefsManager::GetHintShown(PrefsManager::HintDragUpID));

    Tap(kCarveTool);
    EXPECT_EQ(hints->shown(), Step::DragUp);
    EXPECT_EQ(HintLine(), "Drag up into the wood");

    Lift(PushIntoTheWood());
    EXPECT_EQ(hints->shown(), Step::FollowLine);
    EXPECT_EQ(HintLine(), "Follow the dashed line");
    for (const std::string& id : {PrefsManager::HintTapToolID, PrefsManager::HintDragUpID,
                                  PrefsManager::HintFollowLineID})
        EXPECT_EQ(PlayerPrefs::GetInt(id), 1) << id;
}

// The shipped replay's careful trace of level 1: the dashed-line hint goes
// once the cut follows the line, while the carve stage is still on.
TEST_F(GuideHintsTest, TheDashedLineHintGoesOnceTheCutFollowsTheLine) {
    auto text = Storage::ReadAllText("tests/replays/level1_pass.json");
    ASSERT_TRUE(text);
    auto all = ParseJson(text.value());
    ASSERT_TRUE(all && all.value().is_array());
    OrderedJson carving = OrderedJson::array();
    for (const OrderedJson& event : all.value())
        if (!event.contains("tap") || std::string(event["tap"]).find("Carve/Next") == std::string::npos)
            if (event["frame"].get<int>() < 1100) carving.push_back(event);
    auto script = InputScript::Parse(carving.dump());
    ASSERT_TRUE(script.ok());
    app.reset();
    PlayerPrefs::Reload();
    app = std::make_unique<HeadlessApp>();
    RegisterGame(GameStart{});
    app->backend().SetScript(std::move(script).value());
    ASSERT_TRUE(app->world().Boot("SampleScene", PreludeFor("SampleScene")));
    hints = FindObjectOfType<GuideHints>();
    ASSERT_NE(hints, nullptr);
    bool sawLine = false;
    for (int frame = 0; frame < 1100; ++frame) {
        app->StepFrames(1);
        sawLine = sawLine || hints->shown() == Step::FollowLine;
    }
    EXPECT_TRUE(sawLine);
    EXPECT_EQ(hints->shown(), Step::None);
    EXPECT_EQ(GameSceneManager::Instance()->currentStageIndex(), 0) << "still carving";
    EXPECT_EQ(HintLine(), "");
    EXPECT_FALSE(FindObjectByPath("Canvas/Hints/Hand")->activeInHierarchy());
}

TEST_F(GuideHintsTest, EachFinishingStageGetsItsLineOnceWhenItFirstComesUp) {
    Launch();
    struct Case {
        const char* next;
        Step step;
        const char* line;
    } cases[] = {
        {"Canvas/SafeArea/Carve/Next", Step::Smooth, "Rub the smoother along the wood"},
        {"Canvas/SafeArea/Smooth/Next", Step::Polish, "Polish the wood until it shines"},
        {"Canvas/SafeArea/Polish/Next", Step::Paint, "Pick a colour and brush the wood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        app->StepSeconds(0.5f);  // past the guard against a double press of Next
        Tap(c.next);
        EXPECT_EQ(hints->shown(), c.step);
        EXPECT_EQ(HintLine(), c.line);
        EXPECT_EQ(PlayerPrefs::GetInt(GuideHints::FlagOf(c.step)), 1);
    }
    app->StepSeconds(0.5f);
    Tap("Canvas/SafeArea/Paint/Next");
    EXPECT_EQ(hints->shown(), Step::None) << "the level is over";
    EXPECT_EQ(HintLine(), "");
}

TEST_F(GuideHintsTest, ASecondStartOnTheSameDataShowsNoneAndShowHintsAgainBringsThemBack) {
    Launch();
    EXPECT_EQ(hints->shown(), Step::TapTool);
    Tap(kCarveTool);
    Lift(PushIntoTheWood());
    EXPECT_EQ(hints->shown(), Step::FollowLine);
    for (const char* next : {"Canvas/SafeArea/Carve/Next", "Canvas/SafeArea/Smooth/Next", "Canvas/SafeArea/Polish/Next"}) {
        app->StepSeconds(0.5f);
        Tap(next);
    }

    // A new start on the same data folder: no hint at any step.
    Launch();
    EXPECT_EQ(hints->shown(), Step::None);
    EXPECT_EQ(HintLine(), "");
    Tap(kCarveTool);
    EXPECT_EQ(hints->shown(), Step::None);
    Lift(PushIntoTheWood());
    EXPECT_EQ(hints->shown(), Step::None);
    app->StepSeconds(0.5f);
    Tap("Canvas/SafeArea/Carve/Next");
    EXPECT_EQ(hints->shown(), Step::None);

    // "Show hints again" in the settings popup, with real taps.
    Tap("Canvas/SafeArea/SettingsButton");
    app->StepSeconds(0.5f);
    EXPECT_TRUE(FindObjectByPath(kHintsButton)->GetComponent<Button>()->IsInteractable());
    Tap(kHintsButton);
    // The stage being played shows its hint again at once, and marks it.
    EXPECT_EQ(hints->shown(), Step::Smooth);
    for (const std::string& id : PrefsManager::HintIDs())
        EXPECT_EQ(PlayerPrefs::HasKey(id), id == PrefsManager::HintSmoothID) << id;
    SettingsManager::Instance()->HidePopup();
    app->StepFrames(1);

    Launch();
    EXPECT_EQ(hints->shown(), Step::TapTool);
    EXPECT_EQ(HintLine(), "Tap a tool");
}

TEST_F(GuideHintsTest, ALaterLevelShowsNoHints) {
    Launch(2);
    EXPECT_EQ(hints->shown(), Step::None);
    Tap(kCarveTool);
    EXPECT_EQ(hints->shown(), Step::None);
    for (const std::string& id : PrefsManager::HintIDs()) EXPECT_FALSE(PlayerPrefs::HasKey(id)) << id;
    // With no hint shown yet there is nothing to bring back: the button is dimmed.
    Tap("Canvas/SafeArea/SettingsButton");
    app->StepSeconds(0.5f);
    EXPECT_FALSE(FindObjectByPath(kHintsButton)->GetComponent<Button>()->IsInteractable());
}

// The hand lies over the tool button it points at, and the line's card over
// the top of the screen: a tap on the hand reaches the button below it, and
// a drag that starts on the card moves the tool as it would anywhere else.
TEST_F(GuideHintsTest, TheHandAndTheLineTakeNoTapAndNoDrag) {
    for (auto [width, height] : {std::pair{540, 960}, std::pair{960, 540}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        PrefsManager::ClearHintsShown();
        Launch(1, width, height);
        ASSERT_EQ(hints->shown(), Step::TapTool);
        auto* hand = static_cast<RectTransform*>(FindObjectByPath("Canvas/Hints/Hand")->transform());
        auto* button = static_cast<RectTransform*>(FindObjectByPath(kCarveTool)->transform());
        const Rect h = hand->screenRect();
        const Rect b = button->screenRect();
        // A point inside both: the hand's fingertip end, inside the button.
        const Vector2 both{h.x + h.width * 0.5f, std::max(h.y, b.y) + 4.0f};
        ASSERT_TRUE(both.x > b.x && both.x < b.x + b.width && both.y > b.y && both.y < b.y + b.height)
            << "the hand covers the button";
        app->PointerDown(both);
        app->PointerUp(both);
        app->StepFrames(2);
        ASSERT_NE(wood->ActiveTool.Get(), nullptr) << "the tap reached the tool button";
        EXPECT_EQ(hints->shown(), Step::DragUp);

        const Rect card = static_cast<RectTransform*>(FindObjectByPath("Canvas/SafeArea/HintCard")->transform())->screenRect();
        const Vector3 before = ToolPosition();
        Lift(Drag({card.x + card.width * 0.5f, card.y + card.height * 0.5f}, {0.3f, -0.2f}, 10));
        const Vector3 after = ToolPosition();
        EXPECT_NEAR(after.x - before.x, 0.3f, 0.02f) << "the drag that began on the card moved the tool";
        EXPECT_NEAR(after.y - before.y, -0.2f, 0.02f);
    }
}

}  // namespace

/*
 * Drives buttons, hit tests, canvas groups, scroll views and scripted taps through a headless app,
 * and checks which element answers the pointer. Each test builds a small scene inside UiFixture's
 * callback, keeps raw pointers to its parts, queues pointer events on ui.app and steps frames so
 * that they are handled before anything is checked. The pointer positions are worked out by hand
 * from the scene builders: the canvas centre lies at (270, 480) and y grows upwards, so a changed
 * offset or size there means new coordinates in the tests. The scene struct is declared before the
 * fixture, because the builder fills it by reference and the button's handler points back into it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/InputScript.h"
#include "framework/PersonalUtility.h"
#include "tests/ui/UiFixture.h"

namespace {

// A 400 by 400 panel around (270, 480) spans x 70 to 470 and y 280 to 680. The button sits 100
// below the centre, at (270, 380), and the cover 100 above it, at (270, 580). The cover is a child
// of the canvas added after the panel, so it lies on top of the panel's upper part, stays outside
// the panel's CanvasGroup and leaves the button free.
struct ButtonScene {
    Button* button = nullptr;
    Image* cover = nullptr;
    CanvasGroup* group = nullptr;
    Image* background = nullptr;
    int clicks = 0;
    void Build() {
        RectTransform* root = PlainCanvas();
        RectTransform* panel = Child("Panel", root, {0.5f, 0.5f}, {}, {400, 400});
        background = panel->gameObject()->AddComponent<Image>();
        group = panel->gameObject()->AddComponent<CanvasGroup>();
        RectTransform* b = Child("Button", panel, {0.5f, 0.5f}, {0, -100}, {200, 80});
        b->gameObject()->AddComponent<Image>();
        button = b->gameObject()->AddComponent<Button>();
        // The handler keeps this scene's address, so the struct must stay where it is for as long
        // as the button can be clicked.
        button->onClick.Subscribe([this] { ++clicks; });
        RectTransform* label = Child("Label", b, {0.5f, 0.5f}, {}, {180, 60});
        label->gameObject()->AddComponent<Text>()->SetText("OK");
        RectTransform* c = Child("Cover", root, {0.5f, 0.5f}, {0, 100}, {400, 100});
        cover = c->gameObject()->AddComponent<Image>();
    }
};

// Gives the press a frame of its own before the release, so the two are handled in separate
// frames. Different down and up points make a press that is let go elsewhere.
void Tap(HeadlessApp& app, Vector2 down, Vector2 up) {
    app.PointerDown(down);
    app.StepFrames(1);
    app.PointerUp(up);
    app.StepFrames(1);
}

TEST(Button, TapOverTheButtonOrItsLabelRunsTheHandlerOnce) {
    ButtonScene s;
    UiFixture ui([&] { s.Build(); });
    // The label is centred on the button, so this one point lies over both: the tap has to reach
    // the button through its child.
    Vector2 centre{270, 380};
    Tap(ui.app, centre, centre);
    EXPECT_EQ(s.clicks, 1);
    // Press and release in one frame still counts once.
    ui.app.PointerDown(centre);
    ui.app.PointerUp(centre);
    ui.app.StepFrames(1);
    EXPECT_EQ(s.clicks, 2);
    // Released somewhere else: no tap.
    Tap(ui.app, centre, {20, 20});
    EXPECT_EQ(s.clicks, 2);
}

// The count is running, so it stays at 0 while either the button or its group refuses, and the
// last tap shows that both switches restore the button rather than leaving it dead.
TEST(Button, NotInteractableButtonsAndGroupsTakeNoTaps) {
    ButtonScene s;
    UiFixture ui([&] { s.Build(); });
    Vector2 centre{270, 380};
    s.button->interactable = false;
    Tap(ui.app, centre, centre);
    EXPECT_EQ(s.clicks, 0);
    // Read after the frames stepped by Tap, with the button still switched off.
    EXPECT_EQ(s.button->tint(), s.button->disabledColor);
    s.button->interactable = true;
    s.group->interactable = false;
    Tap(ui.app, centre, centre);
    EXPECT_EQ(s.clicks, 0);
    s.group->interactable = true;
    Tap(ui.app, centre, centre);
    EXPECT_EQ(s.clicks, 1);
}

TEST(HitTest, TopmostFirstAndRespectsRaycastTargetsAndGroups) {
    ButtonScene s;
    UiFixture ui([&] { s.Build(); });
    // Inside both the cover (y 530 to 630) and the panel, but well above the button (y 340 to
    // 420), so exactly two hits are expected.
    Vector2 underCover{270, 580};
    auto hits = EventSystem::RaycastAll(underCover);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], s.cover->gameObject());
    EXPECT_EQ(hits[1], s.background->gameObject());
    // The obstacles are taken away one at a time: without the cover's raycastTarget only the panel
    // background is hit, and once the panel's group stops blocking nothing is left.
    s.cover->raycastTarget = false;
    EXPECT_EQ(EventSystem::RaycastAll(underCover).size(), 1u);
    s.group->blocksRaycasts = false;
    EXPECT_TRUE(EventSystem::RaycastAll(underCover).empty());
    EXPECT_FALSE(EventSystem::IsPointerOverUI({10, 10}));
}

// All three group settings are changed first and then the component is disabled, so each check
// would fail if the group still had a say. Enabling it again brings the same values into force
// without setting them anew.
TEST(CanvasGroup, ADisabledGroupNeitherFadesNorBlocksNorDisables) {
    ButtonScene s;
    UiFixture ui([&] { s.Build(); });
    Vector2 centre{270, 380};
    s.group->alpha = 0.5f;
    s.group->interactable = false;
    s.group->blocksRaycasts = false;
    s.group->SetEnabled(false);
    EXPECT_NEAR(s.background->EffectiveColor().a, 1.0f, 1e-5f);
    EXPECT_EQ(EventSystem::RaycastAll({270, 580}).size(), 2u);
    Tap(ui.app, centre, centre);
    EXPECT_EQ(s.clicks, 1);
    s.group->SetEnabled(true);
    EXPECT_NEAR(s.background->EffectiveColor().a, 0.5f, 1e-5f);
    // The cover does not reach down to y 380, so the panel's group alone decides this point.
    EXPECT_TRUE(EventSystem::RaycastAll(centre).empty());
    EXPECT_FALSE(s.button->IsInteractable());
}

TEST(HitTest, PointerOverUIObjectFollowsThePointer) {
    ButtonScene s;
    UiFixture ui([&] { s.Build(); });
    ui.app.PointerMove({270, 380});
    ui.app.StepFrames(1);
    EXPECT_TRUE(PersonalUtility::IsPointerOverUIObject());
    // Left of the panel, whose edge is at x 70, and above its top at y 680.
    ui.app.PointerMove({10, 900});
    ui.app.StepFrames(1);
    EXPECT_FALSE(PersonalUtility::IsPointerOverUIObject());
}

// The view is 400 wide around (270, 480), so it spans x 70 to 470 and y 430 to 530. The content is
// 1200 wide and starts at the view's left edge, which leaves 1200 - 400 = 800 to scroll: a drag of
// 100 to the left is a normalized position of 0.125.
struct ScrollScene {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    void Build() {
        RectTransform* root = PlainCanvas();
        RectTransform* view = Child("View", root, {0.5f, 0.5f}, {}, {400, 100});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        content = Child("Content", view, {0, 0.5f}, {}, {1200, 100});
        // With the pivot on the left edge, position 0 puts the content's start on the view's
        // start. A centred pivot would shift it by half its width.
        content->pivot = {0, 0.5f};
        scroll->content = content;
    }
};

TEST(ScrollRect, DragMovesTheContentAndItGlidesOnThenStopsAtTheEdge) {
    ScrollScene s;
    UiFixture ui([&] { s.Build(); });
    EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), 0, 1e-4f);
    ui.app.PointerDown({400, 480});
    ui.app.StepFrames(1);
    // Five moves of 20, one a frame, so that the drag has a speed to hand on at the release. The
    // last move ends at x 300, where the pointer is let go, so the release itself adds no
    // distance.
    for (int i = 1; i <= 5; ++i) {
        ui.app.PointerMove({400.0f - 20 * i, 480});
        ui.app.StepFrames(1);
    }
    float dragged = s.scroll->horizontalNormalizedPosition();
    EXPECT_NEAR(dragged, 100.0f / 800.0f, 0.01f);
    ui.app.PointerUp({300, 480});
    ui.app.StepFrames(10);
    float glided = s.scroll->horizontalNormalizedPosition();
    // 0.05 of the range of 800 is 40 more units travelled after the finger has gone.
    EXPECT_GT(glided, dragged + 0.05f) << "no inertia after the release";
    ui.app.StepSeconds(5);
    float settled = s.scroll->horizontalNormalizedPosition();
    // Thirty further frames must change nothing, which tells a glide that has ended from one that
    // is merely slow.
    ui.app.StepFrames(30);
    EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), settled, 1e-4f);
    EXPECT_LE(settled, 1.0f + 1e-4f);
}

// The content destroyed while it glides: the scroll view holds still
// instead of moving freed memory.
TEST(ScrollRect, ContentDestroyedWhileGlidingLeavesTheViewStill) {
    ScrollScene s;
    UiFixture ui([&] { s.Build(); });
    ui.app.PointerDown({400, 480});
    ui.app.StepFrames(1);
    for (int i = 1; i <= 5; ++i) {
        ui.app.PointerMove({400.0f - 20 * i, 480});
        ui.app.StepFrames(1);
    }
    ui.app.PointerUp({300, 480});
    // Two frames of gliding only, so the content is still moving when it is destroyed.
    ui.app.StepFrames(2);
    Object::Destroy(s.content->gameObject());
    ui.app.StepFrames(30);
    // The scroll view's reference reads as empty once the object is gone, and the position then
    // falls back to 0 instead of being computed from a missing rectangle.
    EXPECT_FALSE(s.scroll->content);
    EXPECT_EQ(s.scroll->horizontalNormalizedPosition(), 0.0f);
}

// Drags sideways by dx in five equal steps, one a frame, and releases at the last step's position.
// A negative dx pulls the content left, which raises the normalized position.
void Drag(HeadlessApp& app, Vector2 from, float dx) {
    app.PointerDown(from);
    app.StepFrames(1);
    for (int i = 1; i <= 5; ++i) {
        app.PointerMove({from.x + dx * static_cast<float>(i) / 5, from.y});
        app.StepFrames(1);
    }
    app.PointerUp({from.x + dx, from.y});
    app.StepFrames(1);
}

TEST(ScrollRect, OnlyTheTopmostElementTakesTheDrag) {
    ScrollScene s;
    GameObject* popup = nullptr;
    UiFixture ui([&] {
        s.Build();
        // A button on the content, and a popup panel over the right half of the view.
        GameObject* item = Child("Item", s.content, {0, 0.5f}, {150, 0}, {100, 80})->gameObject();
        item->AddComponent<Image>();
        item->AddComponent<Button>();
        // The parent of the view is the canvas, so the popup is a later sibling of the view and
        // lies above it. Centred at x 470 and 300 wide, it starts at x 320: the press at 440 lands
        // on it, those at 120 and 270 do not.
        RectTransform* panel = Child("Popup", s.content->parent()->parent(), {0.5f, 0.5f}, {200, 0}, {300, 300});
        panel->gameObject()->AddComponent<Image>();
        popup = panel->gameObject();
    });
    const struct {
        Vector2 from;
        bool scrolls;
    } cases[] = {
        {{120, 480}, true},   // the view's own background
        {{270, 480}, true},   // the button on the content: its scroll view takes the drag
        {{440, 480}, false},  // the popup covers the view here
    };
    for (const auto& c : cases) {
        // The cases share one scene, so each must start from the left end again or it would
        // inherit the scroll of the one before.
        s.scroll->SetHorizontalNormalizedPosition(0);
        Drag(ui.app, c.from, -100);
        ui.app.StepSeconds(1);
        // A drag of 100 that reaches the view gives at least about 0.125, and one that does not
        // leaves it at 0, so 0.05 separates the two clearly.
        EXPECT_EQ(s.scroll->horizontalNormalizedPosition() > 0.05f, c.scrolls) << "drag from x " << c.from.x;
    }
    ASSERT_EQ(EventSystem::RaycastAll({440, 480}).front(), popup);
}

TEST(ScrollRect, ADragThatPausesBeforeTheReleaseDoesNotGlide) {
    const struct {
        int stillFrames;
        bool glides;
    } cases[] = {{0, true}, {1, true}, {30, false}};
    for (const auto& c : cases) {
        ScrollScene s;
        UiFixture ui([&] { s.Build(); });
        ui.app.PointerDown({400, 480});
        ui.app.StepFrames(1);
        for (int i = 1; i <= 5; ++i) {
            ui.app.PointerMove({400.0f - 20 * i, 480});
            ui.app.StepFrames(1);
        }
        // The pointer stays down without moving. One still frame must not lose the speed of the
        // drag, while thirty must let it die away.
        ui.app.StepFrames(c.stillFrames);
        // Taken just before the release, so that only movement after it counts as gliding.
        float held = s.scroll->horizontalNormalizedPosition();
        ui.app.PointerUp({300, 480});
        ui.app.StepSeconds(2);
        EXPECT_EQ(s.scroll->horizontalNormalizedPosition() > held + 0.02f, c.glides) << c.stillFrames << " still frames";
    }
}

// Content of 100 by 50 in a view of 400 by 100 leaves 300 by 50 free, and the pivot says how much
// of that goes before it: 0.5 gives x = 150, 1 gives x = 300, and a vertical pivot of 1 gives y =
// 50.
TEST(ScrollRect, ContentSmallerThanTheViewSitsByItsPivotAndCannotScroll) {
    const struct {
        Vector2 pivot;
        bool vertical;
        float x, y;  // content corner relative to the view's lower-left corner (y when vertical)
    } cases[] = {
        {{0, 0.5f}, false, 0, 0},
        {{0.5f, 0.5f}, false, 150, 0},  // a centred strip stays centred
        {{1, 0.5f}, false, 300, 0},
        {{0.5f, 1}, true, 150, 50},      // a short column hangs from the top
        {{0.5f, 0}, true, 150, 0},
    };
    for (const auto& c : cases) {
        ScrollScene s;
        UiFixture ui([&] {
            s.Build();
            s.content->AnchorAt({0, 0}, {}, {100, 50});
            s.content->pivot = c.pivot;
            s.scroll->vertical = c.vertical;
        });
        // Both a direct set and a drag try to move the content; neither may shift it from its
        // place.
        s.scroll->SetHorizontalNormalizedPosition(0.5f);
        Drag(ui.app, {300, 480}, -100);
        ui.app.StepSeconds(1);
        Rect view = static_cast<RectTransform*>(s.content->parent())->screenRect();
        EXPECT_NEAR(s.content->screenRect().x - view.x, c.x, 0.01f) << c.pivot.x << "," << c.pivot.y;
        if (c.vertical) {
            EXPECT_NEAR(s.content->screenRect().y - view.y, c.y, 0.01f) << c.pivot.x << "," << c.pivot.y;
        }
        // With no range to scroll, the position is exactly 0 whatever was asked for.
        EXPECT_EQ(s.scroll->horizontalNormalizedPosition(), 0.0f);
    }
}

TEST(ScrollRect, NormalizedPositionIsClampedAndADisabledViewDoesNotMove) {
    ScrollScene s;
    UiFixture ui([&] { s.Build(); });
    s.scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), 0.5f, 1e-4f);
    s.scroll->SetHorizontalNormalizedPosition(3.0f);
    EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), 1.0f, 1e-4f);
    s.scroll->SetHorizontalNormalizedPosition(0.0f);
    // Enabled, this drag of 200 would reach 200 / 800 = 0.25.
    s.scroll->SetEnabled(false);
    ui.app.PointerDown({400, 480});
    ui.app.StepFrames(1);
    ui.app.PointerMove({200, 480});
    ui.app.StepFrames(1);
    ui.app.PointerUp({200, 480});
    ui.app.StepFrames(5);
    EXPECT_NEAR(s.scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);
}

// A scripted tap is a press and a release at the element's centre, routed
// after the frame's Start steps like a player's; a tap no player could make
// (missing element, covered element) ends the run with exit code 2.
struct ScriptedTapCase {
    const char* name;
    const char* path;
    bool coverTheButton;
    int clicks;
    int exitCode;
};
// GoogleTest finds this by the type's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const ScriptedTapCase& c, std::ostream* os) { *os << c.name; }

class ScriptedTapTest : public ::testing::TestWithParam<ScriptedTapCase> {};

TEST_P(ScriptedTapTest, TapsWhatAPlayerCouldTapAndStopsOtherwise) {
    const ScriptedTapCase& c = GetParam();
    ButtonScene s;
    UiFixture ui([&] { s.Build(); });
    if (c.coverTheButton) {
        // Moves the cover onto the button's centre; at 400 by 100 it hides the 200 by 80 button
        // entirely.
        s.cover->rectTransform()->AnchorAt({0.5f, 0.5f}, {0, -100}, {400, 100});
        ui.app.StepFrames(1);
    }
    auto script = InputScript::Parse(std::string(R"([{"frame": 1, "tap": ")") + c.path + R"("}])");
    ASSERT_TRUE(script.ok());
    ui.app.backend().SetScript(std::move(script.value()));
    // Only the two frames that play the script are captured, so the line count below belongs to
    // the tap alone: one line for a refused tap, none for one that worked.
    testing::internal::CaptureStderr();
    ui.app.StepFrames(2);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.clicks, c.clicks) << c.name;
    EXPECT_EQ(ui.app.world().exitCode, c.exitCode) << c.name;
    EXPECT_EQ(ui.app.world().quitRequested, c.exitCode != 0) << c.name;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), c.exitCode != 0 ? 1 : 0) << c.name << ": " << err;
}

INSTANTIATE_TEST_SUITE_P(All, ScriptedTapTest,
                         ::testing::Values(ScriptedTapCase{"visible", "Canvas/Panel/Button", false, 1, 0},
                                           ScriptedTapCase{"unknown", "Canvas/Panel/Nowhere", false, 0, 2},
                                           ScriptedTapCase{"covered", "Canvas/Panel/Button", true, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedTap, ArrivesAfterTheFramesStartSteps) {
    // Notes at each tap whether Start had run by then. Comparing the whole list with a single true
    // also proves that the tap came exactly once.
    struct StartsFirst : Component, ITapHandler {
        bool started = false;
        std::vector<bool> tapsAfterStart;
        void Start() override { started = true; }
        void OnTap() override { tapsAfterStart.push_back(started); }
    };
    UiFixture ui([] { PlainCanvas(); });
    // Made between frames: its Start comes at the start of the next frame.
    RectTransform* rect = Child("Late", FindObjectByPath("Canvas")->transform(), {0.5f, 0.5f}, {}, {100, 100});
    rect->gameObject()->AddComponent<Image>();
    auto* late = rect->gameObject()->AddComponent<StartsFirst>();
    // No frame has laid this object out yet, and the tap aims at the centre of its rectangle, so
    // the layout is forced here.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    auto script = InputScript::Parse(R"([{"frame": 1, "tap": "Canvas/Late"}])");
    ASSERT_TRUE(script.ok());
    ui.app.backend().SetScript(std::move(script.value()));
    ui.app.StepFrames(1);
    EXPECT_EQ(late->tapsAfterStart, std::vector<bool>{true});
}

}  // namespace

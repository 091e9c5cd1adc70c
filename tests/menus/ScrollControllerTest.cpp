// Stepping a horizontal scroll view by one child per call, with its glide.

#include <gtest/gtest.h>

#include <string>

#include "engine/headless/HeadlessApp.h"
#include "menus/ScrollController.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

// A view 500 canvas units wide over content 2500 wide (1000 pixels of
// travel at 540 x 960), with `children` children in the content.
class ScrollRig : public ::testing::Test {
protected:
    // The builder lambda runs only when app.Boot loads the scene, so scroll and controller stay
    // null until this returns; a test calls it before anything else. It returns void because the
    // ASSERT_ macros require that.
    void Boot(int children) {
        app.world().RegisterScene("Scroll", [this, children] {
            GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
            GameObject* view = UI::CreateUIObject("View", canvas->transform());
            static_cast<RectTransform*>(view->transform())->AnchorAt({0.5f, 0.5f}, {0, 0}, {500, 300});
            GameObject* content = UI::CreateUIObject("Content", view->transform());
            auto* rect = static_cast<RectTransform*>(content->transform());
            // Anchoring and pivoting on the left edge puts position 0 at the content's left end.
            // The travel is 2500 - 500 = 2000 canvas units.
            rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
            rect->pivot = {0.0f, 0.5f};
            rect->sizeDelta = {2500, 300};
            // The children get no size or place of their own: in these tests only their count
            // matters, as it sets the step.
            for (int i = 0; i < children; ++i) UI::CreateUIObject("Child" + std::to_string(i), content->transform());
            scroll = view->AddComponent<ScrollRect>();
            scroll->content = rect;
            controller = view->AddComponent<ScrollController>();
        });
        ASSERT_TRUE(app.Boot("Scroll"));
        app.StepFrames(1);
        // The rig never hands the scroll view to the controller, so this checks that it found the
        // one on its own object.
        ASSERT_EQ(controller->scrollRect(), scroll);
    }
    // 0 shows the content's left end and 1 its right end. MoveHorizontalLeft slides the content
    // left and so raises this value; MoveHorizontalRight lowers it.
    float Position() const { return scroll->horizontalNormalizedPosition(); }

    HeadlessApp app;
    ScrollRect* scroll = nullptr;
    ScrollController* controller = nullptr;
};

TEST_F(ScrollRig, OneStepIsOneChildsShareOfTheRangeClampedToTheEnds) {
    Boot(5);
    struct Case {
        const char* name;
        float from;
        bool left;
        float to;
    };
    // Five children make the step 1 / 5 = 0.2. From 0.9 a left step would reach 1.1 and is held at
    // 1; from 0.1 a right step would reach -0.1 and is held at 0.
    const Case cases[] = {
        {"left from 0.9 stops at the right end", 0.9f, true, 1.0f},
        {"right from 0.9", 0.9f, false, 0.7f},
        {"left from 0", 0.0f, true, 0.2f},
        {"right from 0.1 stops at the left end", 0.1f, false, 0.0f},
        {"left at the right end stays", 1.0f, true, 1.0f},
    };
    for (const Case& c : cases) {
        scroll->SetHorizontalNormalizedPosition(c.from);
        // The start is checked first because a clamped case proves little alone: a left step ends
        // at 1 from any start of 0.8 or more.
        ASSERT_NEAR(Position(), c.from, 1e-5f) << c.name;
        if (c.left)
            controller->MoveHorizontalLeft();
        else
            controller->MoveHorizontalRight();
        // The wait has to outlast the glide at the controller's default speed, since the check is
        // on the resting position.
        app.StepSeconds(0.5f);
        EXPECT_NEAR(Position(), c.to, 1e-5f) << c.name;
    }
}

// Without children there is no 1 / n share to step by, so a step covers whatever is left of the
// range: 0.5 to 1, then 1 to 0.
TEST_F(ScrollRig, WithNoChildrenTheStepsGoStraightToTheEnds) {
    Boot(0);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    controller->MoveHorizontalLeft();
    app.StepSeconds(0.5f);
    EXPECT_EQ(Position(), 1.0f);
    controller->MoveHorizontalRight();
    app.StepSeconds(0.5f);
    EXPECT_EQ(Position(), 0.0f);
}

// At _MoveSpeed 4 the glide starts in the call, moves on every frame for
// about a quarter of a second, and its last step lands exactly on the target.
TEST_F(ScrollRig, AGlideLastsAboutOneOverTheSpeedAndEndsExactlyOnTarget) {
    Boot(4);
    // Set after Boot, which creates the controller, and before the step that uses it.
    controller->_MoveSpeed = 4.0f;
    scroll->SetHorizontalNormalizedPosition(0.0f);
    controller->MoveHorizontalLeft();
    EXPECT_EQ(Position(), 0.0f) << "the first step sets the start";
    float last = 0.0f;
    int frames = 0;
    // Four children give a step of 0.25, which a float holds exactly, so the loop can wait for
    // equality. The frame limit turns a glide that never lands into a failure instead of a hang.
    while (Position() != 0.25f && frames < 120) {
        app.StepFrames(1);
        ++frames;
        EXPECT_GE(Position(), last) << "frame " << frames;
        last = Position();
        if (Position() != 0.25f) {
            EXPECT_LT(Position(), 0.25f) << "frame " << frames;
        }
    }
    // Simulated time, not wall time: 1 / 4 = 0.25 s, with tolerance because a glide takes whole
    // frames.
    const float seconds = static_cast<float>(frames) * app.frameTime();
    EXPECT_NEAR(seconds, 0.25f, 0.04f);
    app.StepSeconds(0.5f);
    EXPECT_EQ(Position(), 0.25f) << "the glide ends on the target and stays there";
}

// A step during a glide starts from the position reached, not from the
// target the glide was heading for.
TEST_F(ScrollRig, AStepDuringAGlideRestartsFromThePositionReached) {
    Boot(4);
    scroll->SetHorizontalNormalizedPosition(0.0f);
    controller->MoveHorizontalLeft();
    app.StepSeconds(0.1f);
    const float reached = Position();
    // These bounds prove the glide is under way but unfinished. Had it reached 0.1, the next step
    // should end at 0.35, where counting from the old target would give 0.5.
    ASSERT_GT(reached, 0.02f);
    ASSERT_LT(reached, 0.23f);
    controller->MoveHorizontalLeft();
    app.StepSeconds(0.5f);
    EXPECT_NEAR(Position(), reached + 0.25f, 1e-5f);
    // And the other way round, mid-glide.
    controller->MoveHorizontalRight();
    app.StepSeconds(0.1f);
    const float back = Position();
    controller->MoveHorizontalRight();
    app.StepSeconds(0.5f);
    // If both interrupted glides cover the same distance in 0.1 s, back is 0.25 and this target is
    // 0, right at the left end. Other waits or starts can push it into the clamp and break the
    // sum.
    EXPECT_NEAR(Position(), back - 0.25f, 1e-5f);
}

// A fling's leftover speed does not carry the view past where the glide ended.
TEST_F(ScrollRig, AGlideEndsWhereItAimsAfterAFling) {
    Boot(4);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    // A negative x speed carries the content left, the same way as the glide, so any speed left
    // over would show as a position beyond 0.75.
    scroll->velocity = {-3000.0f, 0.0f};
    controller->MoveHorizontalLeft();
    app.StepSeconds(1.0f);
    EXPECT_NEAR(Position(), 0.75f, 1e-5f);
}

// A row of cards whose pitch is not the 1 / n share of the range: five cards
// 300 wide, 500 apart, in content 2500 wide under a view 500 wide (range
// 2000). Centring card k puts the position at (250 + 500 k - 250) / 2000.
class CardRowRig : public ::testing::Test {
protected:
    // Builds the scene before each test body, so these tests start with the pointers set.
    void SetUp() override {
        app.world().RegisterScene("Cards", [this] {
            GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
            GameObject* view = UI::CreateUIObject("View", canvas->transform());
            static_cast<RectTransform*>(view->transform())->AnchorAt({0.5f, 0.5f}, {0, 0}, {500, 300});
            GameObject* content = UI::CreateUIObject("Content", view->transform());
            auto* rect = static_cast<RectTransform*>(content->transform());
            rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
            rect->pivot = {0.0f, 0.5f};
            rect->sizeDelta = {2500, 300};
            for (int i = 0; i < 5; ++i) {
                auto* card = static_cast<RectTransform*>(
                    UI::CreateUIObject("Card" + std::to_string(i), content->transform())->transform());
                card->anchorMin = card->anchorMax = {0.0f, 0.5f};
                card->pivot = {0.5f, 0.5f};
                card->sizeDelta = {300, 300};
                // With the pivot in its middle, a card's x is its centre: 250, 750, 1250, 1750,
                // 2250. Centring them gives positions 0, 0.25, 0.5, 0.75 and 1, where a 1 / n step
                // would be 0.2.
                card->anchoredPosition = {250.0f + 500.0f * static_cast<float>(i), 0.0f};
            }
            scroll = view->AddComponent<ScrollRect>();
            scroll->content = rect;
            controller = view->AddComponent<ScrollController>();
            controller->_StepMode = ScrollController::StepMode::CentreNextChild;
        });
        ASSERT_TRUE(app.Boot("Cards"));
        app.StepFrames(1);
    }
    float Position() const { return scroll->horizontalNormalizedPosition(); }

    HeadlessApp app;
    ScrollRect* scroll = nullptr;
    ScrollController* controller = nullptr;
};

TEST_F(CardRowRig, EachStepCentresTheNextCardAndStopsAtTheEnds) {
    // At 0.3 the view's middle lies at 0.3 * 2000 + 250 = 850, 100 from the second card and 400
    // from the third. The second counts as current, so a left step goes to the third, at 0.5.
    const struct {
        const char* name;
        float from;
        bool left;
        float to;
    } cases[] = {
        {"left from the first card", 0.0f, true, 0.25f},
        {"left from the second", 0.25f, true, 0.5f},
        {"left from between the second and third, nearer the second", 0.3f, true, 0.5f},
        {"right from the fourth", 0.75f, false, 0.5f},
        {"left from the last stays", 1.0f, true, 1.0f},
        {"right from the first stays", 0.0f, false, 0.0f},
    };
    for (const auto& c : cases) {
        scroll->SetHorizontalNormalizedPosition(c.from);
        if (c.left)
            controller->MoveHorizontalLeft();
        else
            controller->MoveHorizontalRight();
        // Each glide must finish before the next case, because a step taken during one counts from
        // the card it is heading for.
        app.StepSeconds(0.5f);
        EXPECT_NEAR(Position(), c.to, 1e-4f) << c.name;
    }
}

// This is the opposite of the default mode, where an interrupted glide restarts from the position
// reached.
TEST_F(CardRowRig, AStepDuringAGlideGoesOnFromTheCardItWasHeadingFor) {
    scroll->SetHorizontalNormalizedPosition(0.0f);
    controller->MoveHorizontalLeft();
    // Two frames leave the first glide unfinished. Counting from the nearest card while that is
    // still the first would end at 0.25 again, losing a tap.
    app.StepFrames(2);
    controller->MoveHorizontalLeft();
    app.StepSeconds(0.5f);
    EXPECT_NEAR(Position(), 0.5f, 1e-4f) << "two taps, two cards";
    controller->MoveHorizontalRight();
    app.StepSeconds(0.5f);
    EXPECT_NEAR(Position(), 0.25f, 1e-4f) << "after the glide ended, from the card in the middle";
}

}  // namespace

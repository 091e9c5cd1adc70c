// The safe-area rectangle and the canvas scale choice: the insets, the
// aspect boundary, and the order of the two before the first frame.

#include <gtest/gtest.h>

#include "engine/headless/HeadlessApp.h"
#include "framework/SaveArea.h"
#include "framework/ScaleModifier.h"
#include "platform/ui.h"

namespace {

RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

TEST(ScaleModifier, MatchesTheWidthOnlyBelowNineBySixteen) {
    struct Case {
        int width, height;
        float match;
    };
    const Case cases[] = {
        {1080, 1920, 1.0f},  // exactly 0.5625
        {1080, 2340, 0.0f},  // about 0.46
        {540, 1170, 0.0f},  {540, 960, 1.0f}, {1079, 1920, 0.0f}, {960, 540, 1.0f}, {2340, 1080, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleModifier::MatchFor(c.width, c.height), c.match) << c.width << " x " << c.height;
}

TEST(SaveArea, OffsetsCoverTheSafeArea) {
    struct Case {
        const char* what;
        Vector2 canvas, screen;
        Rect safe;
        Vector2 min, max;
    };
    const Case cases[] = {
        {"whole screen", {1080, 2340}, {1080, 2340}, {0, 0, 1080, 2340}, {0, 0}, {0, 0}},
        {"notch and home bar", {1080, 2340}, {1080, 2340}, {0, 100, 1080, 2140}, {0, 100}, {0, -100}},
        // Half a canvas unit per pixel: the insets halve.
        {"scaled canvas", {1080, 2340}, {540, 1170}, {0, 60, 540, 1050}, {0, 120}, {0, -120}},
        {"landscape cut-outs", {3413, 1920}, {960, 540}, {40, 0, 880, 540}, {142.2083f, 0}, {-142.2083f, 0}},
    };
    for (const Case& c : cases) {
        SaveArea::Offsets o = SaveArea::OffsetsFor(c.canvas, c.screen, c.safe);
        EXPECT_NEAR(o.min.x, c.min.x, 0.01f) << c.what;
        EXPECT_NEAR(o.min.y, c.min.y, 0.01f) << c.what;
        EXPECT_NEAR(o.max.x, c.max.x, 0.01f) << c.what;
        EXPECT_NEAR(o.max.y, c.max.y, 0.01f) << c.what;
    }
}

// A 1080 x 2340 phone whose safe area runs from y = 100 to y = 2240, and a
// canvas authored to match the height (as a 9:16 design would be).
struct NotchPhone {
    NotchPhone() : app(1.0f / 60.0f, 1080, 2340) { app.world().SetSafeArea({0, 100, 1080, 2140}); }
    enum class Order { SaveAreaFirst, ScaleModifierFirst, Neither };
    bool Boot(Order order) {
        app.world().RegisterScene("Phone", [this, order] {
            Build();
            if (order == Order::SaveAreaFirst) AddSaveArea();
            if (order != Order::Neither) AddScaleModifier();
            if (order == Order::ScaleModifierFirst) AddSaveArea();
        });
        return app.Boot("Phone");
    }
    void Build() {
        canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 1.0f);
        GameObject* go = UI::CreateUIObject("SafeArea", canvas->transform());
        safe = RectOf(go);
        safe->StretchToParent();
        GameObject* top = UI::CreateUIObject("TopButton", safe);
        button = RectOf(top);
        button->AnchorAt({0.5f, 1.0f}, {0, 0}, {200, 100});
    }
    void AddSaveArea() { safe->gameObject()->AddComponent<SaveArea>()->_CanvasRect = RectOf(canvas); }
    void AddScaleModifier() { canvas->AddComponent<ScaleModifier>(); }

    HeadlessApp app;
    GameObject* canvas = nullptr;
    RectTransform* safe = nullptr;
    RectTransform* button = nullptr;
};

// The safe area first, the scaler's choice after it: the insets must still
// be taken at the final scale. Measured at the authored (height) match they
// would be 1920 / 2340 of the 100 pixels, 82, and the top controls would sit
// 18 pixels in the notch.
TEST(SaveAreaOrder, SafeAreaStartingFirstStillMeasuresAtTheFinalScale) {
    NotchPhone phone;
    ASSERT_TRUE(phone.Boot(NotchPhone::Order::Neither));
    phone.app.StepFrames(1);  // laid out once at the authored match
    phone.AddSaveArea();
    phone.AddScaleModifier();
    phone.app.StepFrames(1);
    RectTransform* safe = phone.safe;
    RectTransform* button = phone.button;
    EXPECT_EQ(phone.canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, 0.0f);
    EXPECT_NEAR(safe->offsetMin().x, 0.0f, 0.01f);
    EXPECT_NEAR(safe->offsetMin().y, 100.0f, 0.01f);
    EXPECT_NEAR(safe->offsetMax().x, 0.0f, 0.01f);
    EXPECT_NEAR(safe->offsetMax().y, -100.0f, 0.01f);
    EXPECT_NEAR(button->screenRect().y + button->screenRect().height, 2240.0f, 0.01f);
}

// In a fresh scene nothing has been laid out before the first Start: the
// safe area lays the canvas out itself before it measures.
TEST(SaveAreaOrder, EitherOrderInAFreshSceneGivesTheSameInsets) {
    for (auto order : {NotchPhone::Order::SaveAreaFirst, NotchPhone::Order::ScaleModifierFirst}) {
        NotchPhone phone;
        ASSERT_TRUE(phone.Boot(order));
        phone.app.StepFrames(1);
        Rect r = phone.safe->screenRect();
        const int which = static_cast<int>(order);
        EXPECT_NEAR(r.y, 100.0f, 0.01f) << which;
        EXPECT_NEAR(r.y + r.height, 2240.0f, 0.01f) << which;
        EXPECT_NEAR(r.width, 1080.0f, 0.01f) << which;
    }
}

TEST(SaveAreaOrder, WholeScreenSafeAreaLeavesTheRectangleStretched) {
    NotchPhone phone;
    phone.app.world().SetSafeArea({0, 0, 1080, 2340});
    ASSERT_TRUE(phone.Boot(NotchPhone::Order::SaveAreaFirst));
    phone.app.StepFrames(1);
    EXPECT_EQ(phone.safe->offsetMin(), Vector2(0, 0));
    EXPECT_EQ(phone.safe->offsetMax(), Vector2(0, 0));
}

// A phone turned while a screen is up (or a page or window resized): the
// scale is chosen again for the new shape and the safe area fitted again,
// in the frame the new size arrives, and back again on the way back.
TEST(SaveAreaOrder, TurningThePhoneFitsTheScaleAndTheSafeAreaAgain) {
    NotchPhone phone;
    ASSERT_TRUE(phone.Boot(NotchPhone::Order::SaveAreaFirst));
    phone.app.StepFrames(1);
    struct Turn {
        const char* what;
        int width, height;
        Rect safe;
        float match;
    };
    const Turn turns[] = {
        {"on its side, the notch on the left", 2340, 1080, {100, 0, 2140, 1080}, 1.0f},
        {"upright again", 1080, 2340, {0, 100, 1080, 2140}, 0.0f},
        {"upright, the safe area alone changes", 1080, 2340, {0, 150, 1080, 2040}, 0.0f},
    };
    for (const Turn& t : turns) {
        phone.app.world().SetScreenSize(t.width, t.height);
        phone.app.world().SetSafeArea(t.safe);
        phone.app.StepFrames(1);
        EXPECT_EQ(phone.canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, t.match) << t.what;
        const Rect r = phone.safe->screenRect();
        EXPECT_NEAR(r.x, t.safe.x, 0.01f) << t.what;
        EXPECT_NEAR(r.y, t.safe.y, 0.01f) << t.what;
        EXPECT_NEAR(r.width, t.safe.width, 0.01f) << t.what;
        EXPECT_NEAR(r.height, t.safe.height, 0.01f) << t.what;
    }
}

TEST(ScaleModifierScene, NineBySixteenMatchesTheHeight) {
    HeadlessApp app(1.0f / 60.0f, 1080, 1920);
    GameObject* canvas = nullptr;
    app.world().RegisterScene("S", [&] {
        canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
        canvas->AddComponent<ScaleModifier>();
    });
    ASSERT_TRUE(app.Boot("S"));
    app.StepFrames(1);
    EXPECT_EQ(canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1.0f);
    EXPECT_EQ(canvas->GetComponent<ScaleModifier>()->canvasScaler, canvas->GetComponent<CanvasScaler>());
}

}  // namespace

/*
 * Checks layout arithmetic against hand-worked numbers: canvas scale, anchors and pivots, row and
 * column groups, fitters, forced rebuilds and the safe area. The scene tests build their objects
 * in the lambda handed to UiFixture, which has laid them out by the time its constructor returns.
 * They then read screenRect() in window pixels or size() in the rectangle's own units. The window
 * is 540 by 960 and y grows upwards, so the top edge of a rectangle is y + height. The captured
 * pointers stay null until the lambda runs, so they are read after the fixture is built.
 */
#include <gtest/gtest.h>

#include "engine/core/UILayout.h"
#include "tests/ui/UiFixture.h"

namespace {

// The slack of 0.01 absorbs float rounding from anchors, pivots and scales combined down the
// hierarchy, yet still catches a half-pixel slip.
void ExpectRect(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct ScalerCase {
    int width, height;
    Vector2 reference;
    // 0 takes the width ratio, 1 the height ratio, and values between blend the logarithms of the
    // two.
    float match;
    float expected;
};

TEST(CanvasScaler, BlendsWidthAndHeightRatiosInLogSpace) {
    const ScalerCase cases[] = {
        {540, 960, {1080, 1920}, 0.0f, 0.5f},
        {540, 960, {1080, 1920}, 1.0f, 0.5f},
        {1080, 960, {1080, 1920}, 0.0f, 1.0f},   // follows the width
        {1080, 960, {1080, 1920}, 1.0f, 0.5f},   // follows the height
        {1080, 960, {1080, 1920}, 0.5f, 0.70711f},  // geometric mean
        {2160, 960, {1080, 1920}, 0.5f, 1.0f},
    };
    for (const auto& c : cases) {
        CanvasScaler scaler;
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        // At 2160 x 960 the ratios are 2 and 0.5, whose logarithms cancel at match 0.5 and give 1;
        // a linear average would give 1.25.
        EXPECT_NEAR(scaler.ComputeScaleFactor(c.width, c.height), c.expected, 1e-4f)
            << c.width << "x" << c.height << " match " << c.match;
    }
}

TEST(RectTransform, AnchorsPivotOffsetsAndScaleGiveTheScreenRectangle) {
    RectTransform *stretched = nullptr, *corner = nullptr, *scaledParent = nullptr, *inScaled = nullptr;
    UiFixture ui([&] {
        GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.0f);  // scale 0.5 on 540 x 960
        auto* root = static_cast<RectTransform*>(canvas->transform());
        stretched = Child("Stretched", root, {0, 0}, {0, 0}, {0, 0});
        // Insets are in canvas units: 1080 - 200 leaves 880 and 1920 - 400 leaves 1520, which the
        // 0.5 scale turns into 440 by 760 pixels.
        stretched->StretchToParent(100, 200, 100, 200);
        // The position runs from the anchor to the pivot, so the right edge lands at 540 - 20 x
        // 0.5 = 530 and the top at 960 - 40 x 0.5 = 940.
        corner = Child("Corner", root, {1, 1}, {-20, -40}, {200, 100});  // pivot at the top-right
        scaledParent = Child("Scaled", root, {0.5f, 0.5f}, {0, 0}, {400, 400});
        // Local scale works about the pivot, here the centre: 400 x 0.5 x 2 is 400 pixels,
        // reaching 200 to each side of (270, 480).
        scaledParent->SetLocalScale({2, 2, 1});
        inScaled = Child("Inner", scaledParent, {0, 0}, {0, 0}, {100, 50});
        inScaled->pivot = {0, 0};
    });
    ExpectRect(stretched->screenRect(), {50, 100, 440, 760});
    ExpectRect(corner->screenRect(), {540 - 10 - 100, 960 - 20 - 50, 100, 50});
    ExpectRect(scaledParent->screenRect(), {270 - 200, 480 - 200, 400, 400});
    // The child of a doubled parent doubles too, from the parent's corner.
    ExpectRect(inScaled->screenRect(), {70, 280, 100, 50});
    // size() ignores the canvas scale, so it gives 880 where the screen rectangle is 440 wide.
    EXPECT_NEAR(stretched->size().x, 880, 0.01f);
}

TEST(RectTransform, OffsetsRoundTripThroughSizeAndPosition) {
    RectTransform rect;
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.25f, 0.75f};
    rect.SetOffsetMin({10, 20});
    // This has to adjust size and position together: with an off-centre pivot, a change of size
    // alone would drag the min corner away from (10, 20).
    rect.SetOffsetMax({-30, -40});
    EXPECT_NEAR(rect.offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rect.offsetMin().y, 20, 1e-4f);
    EXPECT_NEAR(rect.offsetMax().x, -30, 1e-4f);
    EXPECT_NEAR(rect.offsetMax().y, -40, 1e-4f);
    // With anchors spanning the parent, sizeDelta is offsetMax - offsetMin, -30 - 10 = -40: the
    // rectangle is 40 narrower than its parent.
    EXPECT_NEAR(rect.sizeDelta.x, -40, 1e-4f);
}

TEST(LayoutGroup, RowPlacesChildrenWithPaddingAndSpacingAndTheFitterSizesTheRow) {
    RectTransform *row = nullptr, *a = nullptr, *b = nullptr, *hidden = nullptr, *c = nullptr;
    UiFixture ui([&] {
        RectTransform* root = PlainCanvas();
        row = Child("Row", root, {0, 0}, {0, 0}, {10, 100});
        row->pivot = {0, 0};
        auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        // The order is left, right, top, bottom, as the expected rectangles show.
        group->padding = {5, 7, 3, 4};
        group->spacing = 10;
        // Fitting the width alone replaces the starting 10 but keeps the height of 100, from whose
        // top the children are placed.
        row->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        a = Child("A", row, {0.5f, 0.5f}, {}, {40, 20});
        b = Child("B", row, {0.5f, 0.5f}, {}, {60, 30});
        hidden = Child("Hidden", row, {0.5f, 0.5f}, {}, {500, 30});
        hidden->gameObject()->SetActive(false);
        c = Child("C", row, {0.5f, 0.5f}, {}, {20, 93});
    });
    // 5 + 40 + 10 + 60 + 10 + 20 + 7; the inactive child takes no room.
    EXPECT_NEAR(row->screenRect().width, 152, 0.01f);
    ExpectRect(a->screenRect(), {5, 100 - 3 - 20, 40, 20});
    ExpectRect(b->screenRect(), {55, 100 - 3 - 30, 60, 30});
    // x is 5 + 40 + 10 + 60 + 10, as if the hidden child were not there; the height of 93 exactly
    // fills 100 - 3 - 4.
    ExpectRect(c->screenRect(), {125, 4, 20, 93});
}

TEST(LayoutGroup, ColumnStacksFromTheTopAndCanControlWidths) {
    RectTransform *column = nullptr, *a = nullptr, *b = nullptr;
    UiFixture ui([&] {
        RectTransform* root = PlainCanvas();
        column = Child("Column", root, {0, 0}, {0, 0}, {200, 300});
        column->pivot = {0, 0};
        auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->spacing = 5;
        // Controlled and expanded widths replace the children's own 10 with the column's 200.
        // Heights are left alone, so A starts at 300 - 50 = 250 and B at 250 - 5 - 70 = 175.
        group->childControlWidth = true;
        group->childForceExpandWidth = true;
        a = Child("A", column, {0.5f, 0.5f}, {}, {10, 50});
        b = Child("B", column, {0.5f, 0.5f}, {}, {10, 70});
    });
    ExpectRect(a->screenRect(), {0, 250, 200, 50});
    ExpectRect(b->screenRect(), {0, 175, 200, 70});
}

TEST(LayoutGroup, DisabledFittersGroupsAndOverridesTakeNoPart) {
    enum class Off { Nothing, Fitter, InnerGroup, Override };
    const struct {
        Off off;
        float rowWidth;
    } cases[] = {
        {Off::Nothing, 80},
        {Off::Fitter, 10},      // the row keeps its own width
        {Off::InnerGroup, 50},  // the inner row no longer sums its children
        {Off::Override, 30},    // A no longer asks for 50
    };
    for (const auto& c : cases) {
        RectTransform* row = nullptr;
        UiFixture ui([&] {
            RectTransform* root = PlainCanvas();
            row = Child("Row", root, {0, 0}, {0, 0}, {10, 50});
            // Controlling widths makes the row add up what its children ask for, not their current
            // 10s: 50 from A and 30 through the inner row make 80.
            row->gameObject()->AddComponent<HorizontalLayoutGroup>()->childControlWidth = true;
            auto* fitter = row->gameObject()->AddComponent<ContentSizeFitter>();
            fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
            RectTransform* a = Child("A", row, {0.5f, 0.5f}, {}, {10, 10});
            auto* element = a->gameObject()->AddComponent<LayoutElement>();
            element->preferredWidth = 50;
            RectTransform* inner = Child("Inner", row, {0.5f, 0.5f}, {}, {10, 10});
            auto* innerGroup = inner->gameObject()->AddComponent<HorizontalLayoutGroup>();
            innerGroup->childControlWidth = true;
            Child("C", inner, {0.5f, 0.5f}, {}, {10, 10})->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 30;
            // Switching a component off while the scene is being built means the first layout
            // already runs without it.
            if (c.off == Off::Fitter) fitter->SetEnabled(false);
            if (c.off == Off::InnerGroup) innerGroup->SetEnabled(false);
            if (c.off == Off::Override) element->SetEnabled(false);
        });
        EXPECT_NEAR(row->size().x, c.rowWidth, 0.01f) << static_cast<int>(c.off);
    }
}

TEST(LayoutRebuilder, ForcedRefreshMakesNewSizesReadableAtOnce) {
    RectTransform *row = nullptr, *added = nullptr;
    UiFixture ui([&] {
        RectTransform* root = PlainCanvas();
        row = Child("Row", root, {0, 0}, {0, 0}, {0, 50});
        row->pivot = {0, 0};
        row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        row->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        Child("A", row, {0.5f, 0.5f}, {}, {30, 30});
    });
    EXPECT_NEAR(row->screenRect().width, 30, 0.01f);
    added = Child("B", row, {0.5f, 0.5f}, {}, {70, 30});
    EXPECT_NEAR(row->screenRect().width, 30, 0.01f);  // not yet laid out
    // The call is given the new child, yet the row around it must be resized too: 30 + 70 = 100,
    // with the child starting where A ends.
    LayoutRebuilder::ForceRebuildLayoutImmediate(added);
    EXPECT_NEAR(row->screenRect().width, 100, 0.01f);
    EXPECT_NEAR(added->screenRect().x, 30, 0.01f);
}

TEST(Screen, SafeAreaIsTheWholeWindowUnlessSimulated) {
    UiFixture ui([] {});
    Rect whole = Screen::safeArea();
    ExpectRect(whole, {0, 0, 540, 960});
    // Leaves 40 pixels free at the bottom and 960 - 40 - 880 = 40 at the top.
    ui.app.world().SetSafeArea({0, 40, 540, 880});
    ExpectRect(Screen::safeArea(), {0, 40, 540, 880});
}

}  // namespace

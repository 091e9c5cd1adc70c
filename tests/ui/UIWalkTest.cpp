/*
 * Runs UI::ForEachGraphic over small scenes and compares what it reports with values worked out
 * separately. Walk records each callback as a Visit, so the order, clip and group opacity can be
 * checked once the traversal is over. One test changes the canvas groups around a nested image and
 * compares the opacity with EffectiveColor and with hand-computed products. The other mixes
 * disabled, destroyed, masked and inactive objects and checks which graphics are reported, in what
 * order and with which clip.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/UiFixture.h"

namespace {

// One callback of the walk. clip holds a zero rectangle when clipped is false, so read clipped
// first.
struct Visit {
    Graphic* graphic;
    bool clipped;
    Rect clip;
    float groupAlpha;
};

std::vector<Visit> Walk(Canvas* canvas) {
    std::vector<Visit> visits;
    UI::ForEachGraphic(canvas, [&](Graphic* g, const Rect* clip, float alpha) {
        // A null clip means no mask applies. The rectangle is copied so that a visit does not
        // depend on the pointer after the callback returns.
        visits.push_back({g, clip != nullptr, clip ? *clip : Rect{}, alpha});
    });
    return visits;
}

// The opacity the walk hands each graphic is the one EffectiveColor finds by
// looking up the graphic's ancestors: renderers take it from the walk.
TEST(UIWalk, GroupOpacityMatchesTheAncestorsGroups) {
    // The values index the expected array below, so both must keep the same order.
    enum class Twist { None, OuterDisabled, InnerDestroyed, SecondGroupOnInner, GroupAboveCanvas };
    const Twist twists[] = {Twist::None, Twist::OuterDisabled, Twist::InnerDestroyed, Twist::SecondGroupOnInner,
                            Twist::GroupAboveCanvas};
    for (Twist twist : twists) {
        SCOPED_TRACE(static_cast<int>(twist));
        Canvas* canvas = nullptr;
        Image *top = nullptr, *deep = nullptr;
        CanvasGroup *outer = nullptr, *inner = nullptr, *above = nullptr;
        UiFixture ui([&] {
            GameObject* holder = GameObject::CreateWith<RectTransform>("Holder");
            above = holder->AddComponent<CanvasGroup>();
            above->alpha = twist == Twist::GroupAboveCanvas ? 0.5f : 1.0f;
            RectTransform* root = PlainCanvas();
            root->SetParent(holder->transform());
            canvas = root->GetComponent<Canvas>();
            RectTransform* a = Child("A", root, {0.5f, 0.5f}, {}, {100, 100});
            outer = a->gameObject()->AddComponent<CanvasGroup>();
            top = a->gameObject()->AddComponent<Image>();
            RectTransform* b = Child("B", a, {0.5f, 0.5f}, {}, {50, 50});
            inner = b->gameObject()->AddComponent<CanvasGroup>();
            // Only the first group of an object counts. If this one were multiplied in as well,
            // the result would be 0.01 instead of 0.1.
            if (twist == Twist::SecondGroupOnInner) b->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.1f;
            deep = b->gameObject()->AddComponent<Image>();
            deep->color = {1, 1, 1, 0.8f};
        });
        // Set after the fixture has already stepped a frame, so the walk has to use the current
        // alphas.
        outer->alpha = 0.5f;
        inner->alpha = 0.25f;
        if (twist == Twist::OuterDisabled) outer->SetEnabled(false);
        if (twist == Twist::InnerDestroyed) Object::Destroy(inner);  // gone at once for lookups
        const std::vector<Visit> visits = Walk(canvas);
        // Stops the test here on a wrong count, since the next lines index both visits.
        ASSERT_EQ(visits.size(), 2u);
        EXPECT_EQ(visits[0].graphic, top);
        EXPECT_EQ(visits[1].graphic, deep);
        for (const Visit& v : visits)
            EXPECT_NEAR(v.graphic->EffectiveColor(v.groupAlpha).a, v.graphic->EffectiveColor().a, 1e-6f);
        // In Twist order: 0.1, 0.2, 0.4, 0.1 and 0.05. The last shows that a group on the canvas's
        // parent still dims what is inside the canvas.
        const float expected[] = {0.5f * 0.25f * 0.8f, 0.25f * 0.8f, 0.5f * 0.8f, 0.5f * 0.25f * 0.8f,
                                  0.5f * 0.5f * 0.25f * 0.8f};
        EXPECT_NEAR(deep->EffectiveColor(visits[1].groupAlpha).a, expected[static_cast<int>(twist)], 1e-6f);
    }
}

// Every enabled graphic of an object is visited in component order, however
// many it has; disabled or destroyed ones are not; a mask clips its own
// graphics and everything under it; an inactive object hides its subtree.
TEST(UIWalk, VisitsEveryDrawnGraphicInOrderWithItsClip) {
    Canvas* canvas = nullptr;
    std::vector<Image*> many;
    Image *masked = nullptr, *under = nullptr, *hidden = nullptr, *after = nullptr;
    RectTransform* maskRect = nullptr;
    UiFixture ui([&] {
        RectTransform* root = PlainCanvas();
        canvas = root->GetComponent<Canvas>();
        RectTransform* crowd = Child("Crowd", root, {0.5f, 0.5f}, {}, {100, 100});
        for (int i = 0; i < 12; ++i) many.push_back(crowd->gameObject()->AddComponent<Image>());
        maskRect = Child("Mask", root, {0.0f, 0.0f}, {100, 100}, {80, 60});
        masked = maskRect->gameObject()->AddComponent<Image>();
        maskRect->gameObject()->AddComponent<RectMask2D>();
        // Far larger than the 80 by 60 mask, so a clip taken from the child's own rectangle would
        // fail the size checks.
        under = Child("Under", maskRect, {0.5f, 0.5f}, {}, {500, 500})->gameObject()->AddComponent<Image>();
        RectTransform* off = Child("Off", root, {0.5f, 0.5f}, {}, {10, 10});
        hidden = Child("HiddenChild", off, {0.5f, 0.5f}, {}, {10, 10})->gameObject()->AddComponent<Image>();
        off->gameObject()->SetActive(false);
        after = Child("After", root, {0.5f, 0.5f}, {}, {10, 10})->gameObject()->AddComponent<Image>();
    });
    many[3]->SetEnabled(false);
    Object::Destroy(many[9]);
    const std::vector<Visit> visits = Walk(canvas);
    std::vector<Graphic*> expected;
    for (int i = 0; i < 12; ++i)
        if (i != 3 && i != 9) expected.push_back(many[static_cast<std::size_t>(i)]);
    // A parent comes before its child, and the child before the parent's next sibling.
    expected.insert(expected.end(), {masked, under, after});
    std::vector<Graphic*> seen;
    for (const Visit& v : visits) seen.push_back(v.graphic);
    EXPECT_EQ(seen, expected);
    for (const Visit& v : visits) {
        const bool inMask = v.graphic == masked || v.graphic == under;
        // The image after the mask must be unclipped, which shows that the clip ends with the
        // mask's subtree.
        EXPECT_EQ(v.clipped, inMask);
        if (inMask) {
            const Rect r = maskRect->screenRect();
            EXPECT_FLOAT_EQ(v.clip.x, r.x);
            EXPECT_FLOAT_EQ(v.clip.width, r.width);
            EXPECT_FLOAT_EQ(v.clip.height, r.height);
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), hidden), 0);
    // The two-argument walk sees the same graphics.
    std::vector<Graphic*> plain;
    UI::ForEachGraphic(canvas, [&](Graphic* g, const Rect*) { plain.push_back(g); });
    EXPECT_EQ(plain, seen);
}

}  // namespace

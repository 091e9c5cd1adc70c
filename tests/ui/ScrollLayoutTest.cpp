// A scroll view lays out only its content when the content moves: the
// content is placed again, what it holds moves with it, the rest of the
// canvas keeps its rectangles. These tests hold that against the whole
// canvas laid out afresh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/UiFixture.h"

namespace {

void ExpectRect(Rect actual, Rect expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// Every rectangle from the canvas down to `rect` and all under it, by name.
void Collect(RectTransform* rect, std::vector<std::pair<std::string, Rect>>& out) {
    out.emplace_back(rect->name(), rect->screenRect());
    for (Transform* child : rect->children())
        if (auto* r = dynamic_cast<RectTransform*>(child); r && r->gameObject()->activeSelf()) Collect(r, out);
}

std::vector<std::pair<std::string, Rect>> Snapshot(RectTransform* content) {
    std::vector<std::pair<std::string, Rect>> out;
    for (Transform* t = content->parent(); t; t = t->parent())
        if (auto* r = dynamic_cast<RectTransform*>(t)) out.emplace_back(r->name(), r->screenRect());
    Collect(content, out);
    return out;
}

// What the scroll view left must be what a layout of the whole canvas gives.
void ExpectSameAsWholeCanvas(RectTransform* content, const std::string& label) {
    const auto moved = Snapshot(content);
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    const auto fresh = Snapshot(content);
    ASSERT_EQ(moved.size(), fresh.size());
    for (std::size_t i = 0; i < moved.size(); ++i) ExpectRect(moved[i].second, fresh[i].second, label + ": " + moved[i].first);
}

enum class Setup { Plain, ScaledCanvas, ScaledView, FittedRow, ViewInColumn };

struct MoveCase {
    const char* name;
    Setup setup;
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

struct Built {
    ScrollRect* scroll = nullptr;
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<RectTransform*> cards;
};

// A view with a row of cards, each with a label and a badge inside, in the
// arrangement the case names.
void Build(Setup setup, Built& b) {
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    if (setup == Setup::ScaledCanvas) {
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
        scaler->scaleFactor = 1.5f;
    }
    Transform* holder = canvas->transform();
    if (setup == Setup::ViewInColumn) {
        RectTransform* column = Child("Column", holder, {0.5f, 0.5f}, {}, {400, 600});
        column->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 10;
        Child("Above", column, {0.5f, 0.5f}, {}, {400, 120});
        holder = column;
    }
    b.view = Child("View", holder, {0.5f, 0.5f}, {0, 40}, {300, 120});
    if (setup == Setup::ScaledView) b.view->SetLocalScale({0.5f, 0.75f, 1});
    b.view->gameObject()->AddComponent<Image>();
    b.scroll = b.view->gameObject()->AddComponent<ScrollRect>();
    b.content = Child("Content", b.view, {0, 0.5f}, {}, {1000, 100});
    b.content->pivot = {0, 0.5f};
    if (setup == Setup::FittedRow) {
        auto* row = b.content->gameObject()->AddComponent<HorizontalLayoutGroup>();
        row->spacing = 12;
        b.content->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit =
            ContentSizeFitter::FitMode::PreferredSize;
    }
    b.scroll->content = b.content;
    for (int i = 0; i < 8; ++i) {
        RectTransform* card = Child("Card" + std::to_string(i), b.content, {0, 0.5f}, {60.0f + 120.0f * i, 0}, {100, 90});
        if (i == 3) card->SetLocalScale({0.8f, 0.8f, 1});
        RectTransform* label = Child("Label" + std::to_string(i), card, {0.5f, 0}, {0, 10}, {0, 0});
        label->StretchToParent(5, 5, 5, 60);
        label->gameObject()->AddComponent<Text>()->SetText(std::to_string(i + 1));
        Child("Badge" + std::to_string(i), label, {1, 1}, {-4, -4}, {16, 16});
        b.cards.push_back(card);
    }
}

class ScrollMoveTest : public ::testing::TestWithParam<MoveCase> {};

TEST_P(ScrollMoveTest, WhatTheContentHoldsFollowsItAndEndsClampAsTheWholeCanvasWould) {
    Built b;
    UiFixture ui([&] { Build(GetParam().setup, b); });
    const std::string name = GetParam().name;
    ASSERT_GT(b.content->screenRect().width, b.view->screenRect().width) << name;

    b.scroll->SetHorizontalNormalizedPosition(0.4f);
    ExpectSameAsWholeCanvas(b.content, name + " at 0.4");
    EXPECT_NEAR(b.scroll->horizontalNormalizedPosition(), 0.4f, 1e-3f) << name;

    // Dragged past either end: the content stops at the view's edge, its cards with it.
    b.scroll->OnBeginDrag({});
    b.scroll->OnDrag({}, {5000, 0});
    EXPECT_NEAR(b.content->screenRect().x, b.view->screenRect().x, 0.01f) << name;
    ExpectSameAsWholeCanvas(b.content, name + " past the start");
    b.scroll->OnDrag({}, {-20000, 0});
    EXPECT_NEAR(b.content->screenRect().xMax(), b.view->screenRect().xMax(), 0.01f) << name;
    ExpectSameAsWholeCanvas(b.content, name + " past the end");
    b.scroll->OnDrag({}, {37.25f, 0});
    ExpectSameAsWholeCanvas(b.content, name + " a small step back");
    b.scroll->OnEndDrag({});

    // The view resized since the last pass: the clamp uses its new size.
    b.view->sizeDelta = {240, 120};
    b.scroll->OnBeginDrag({});
    b.scroll->OnDrag({}, {-20000, 0});
    b.scroll->OnEndDrag({});
    b.scroll->velocity = {};
    EXPECT_NEAR(b.content->screenRect().xMax(), b.view->screenRect().xMax(), 0.01f) << name;
    ExpectSameAsWholeCanvas(b.content, name + " in a resized view");

    // And the frames' own passes agree with where it was left.
    const float kept = b.scroll->horizontalNormalizedPosition();
    ui.app.StepFrames(2);
    EXPECT_NEAR(b.scroll->horizontalNormalizedPosition(), kept, 1e-3f) << name;
}

INSTANTIATE_TEST_SUITE_P(Views, ScrollMoveTest,
                         ::testing::Values(MoveCase{"plain", Setup::Plain},
                                           MoveCase{"scaled canvas", Setup::ScaledCanvas},
                                           MoveCase{"scaled view", Setup::ScaledView},
                                           MoveCase{"row sized by its fitter", Setup::FittedRow},
                                           MoveCase{"view placed by a column", Setup::ViewInColumn}),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

// A label inside the content whose text grows while the content is dragged
// is laid out at its new size by the frame's pass, where the content took it.
TEST(ScrollMove, ALabelThatChangesWhileTheContentMovesIsLaidOutAgain) {
    Built b;
    UiFixture ui([&] { Build(Setup::Plain, b); });
    RectTransform* card = b.cards[1];
    RectTransform* tag = Child("Tag", card, {0, 0}, {0, 0}, {10, 20});
    tag->pivot = {0, 0};
    Text* text = tag->gameObject()->AddComponent<Text>();
    text->SetText("1");
    tag->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    ui.app.StepFrames(1);
    const float narrow = tag->screenRect().width;

    text->SetText("a much longer label");
    b.scroll->OnBeginDrag({});
    b.scroll->OnDrag({}, {-150, 0});
    ui.app.StepFrames(1);
    EXPECT_NEAR(tag->screenRect().width, text->preferredWidth(), 0.01f);
    EXPECT_GT(tag->screenRect().width, narrow + 20);
    EXPECT_NEAR(tag->screenRect().x, card->screenRect().x, 0.01f);
    EXPECT_NEAR(b.content->screenRect().x, b.view->screenRect().x - 150, 0.01f);
    ExpectSameAsWholeCanvas(b.content, "after the frame");
}

// A row sized by its fitter that grows in the frame it is dragged: it stops
// at the grown row's end at once, not the old one.
TEST(ScrollMove, ARowThatGrowsStopsAtItsNewEnd) {
    Built b;
    UiFixture ui([&] { Build(Setup::FittedRow, b); });
    const float before = b.content->screenRect().width;
    b.cards.back()->sizeDelta = {400, 90};
    b.scroll->OnBeginDrag({});
    b.scroll->OnDrag({}, {-20000, 0});
    EXPECT_NEAR(b.content->screenRect().width, before + 300, 0.01f);
    EXPECT_NEAR(b.content->screenRect().xMax(), b.view->screenRect().xMax(), 0.01f);
    ExpectSameAsWholeCanvas(b.content, "grown row");
}

}  // namespace

/*
 * Checks text from the bottom up: font metrics, UTF-8 decoding, then how a Text component sizes,
 * wraps, aligns, truncates and caches its layout. Most tests need no scene: they set the fields of
 * a bare Text and call Layout with a box, which returns the chosen font size, the line count, the
 * glyph positions and whether the text fits. Expected values are mostly relations, such as one
 * size larger no longer fitting, or are computed from the font's own metrics, so few of them
 * depend on exact glyph widths. Only the last test runs a canvas, to see the layout pass resize a
 * label.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/UiFixture.h"

namespace {

// An empty path means that no file was loaded, so the test stops there: the comparisons after it
// only make sense for real glyph widths.
TEST(Font, MetricsComeFromTheShippedTrueTypeFile) {
    auto font = Font::Default();
    ASSERT_FALSE(font->path().empty()) << "assets/fonts/DejaVuSans.ttf did not load";
    // DejaVu Sans: 'M' is wider than 'i', advances scale linearly with the size.
    EXPECT_GT(font->Advance(U'M', 100), font->Advance(U'i', 100) * 2);
    EXPECT_NEAR(font->Advance(U'M', 50) * 2, font->Advance(U'M', 100), 1e-3f);
    EXPECT_GT(font->LineHeight(100), 100.0f);
    EXPECT_TRUE(font->HasGlyph(U'\u00fc'));  // ü
}

// A font that cannot be loaded is still an object with usable advances, and its empty path is the
// only sign of the fallback checked here.
TEST(Font, AMissingFileFallsBackToFixedMetrics) {
    auto font = Font::Load("fonts/NoSuchFont.ttf");
    EXPECT_TRUE(font->path().empty());
    EXPECT_GT(font->Advance(U'a', 20), 0.0f);
}

TEST(Utf8, DecodesMultiByteAndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("a\xc3\xbc\xe2\x82\xac"), std::u32string(U"a\u00fc\u20ac"));
    // The literal is split because a hex escape takes in every hex digit that follows, so the b
    // would otherwise become part of it.
    EXPECT_EQ(DecodeUtf8("\xff" "b"), std::u32string(U"\ufffd" "b"));
    EXPECT_EQ(DecodeUtf8("\xe2\x82"), std::u32string(U"\ufffd\ufffd"));  // cut short
    // Each byte of a malformed sequence becomes its own replacement character. The first row shows
    // why the range matters: the low bits of c0 and af join to 0x2f, a plain slash, which has a
    // one-byte form and so must not be accepted in two.
    const struct {
        const char* bytes;
        std::u32string decoded;
    } malformed[] = {
        {"\xc0\xaf", U"\ufffd\ufffd"},                  // overlong '/'
        {"\xe0\x80\xaf", U"\ufffd\ufffd\ufffd"},         // overlong '/' in three bytes
        {"\xed\xa0\x80", U"\ufffd\ufffd\ufffd"},         // a UTF-16 surrogate
        {"\xf4\x90\x80\x80", U"\ufffd\ufffd\ufffd\ufffd"},  // past U+10FFFF
        {"\xf0\x9f\x8c\xb2", U"\U0001F332"},            // a tree: four-byte characters still decode
    };
    for (const auto& m : malformed) EXPECT_EQ(DecodeUtf8(m.bytes), m.decoded) << m.bytes;
}

struct FitCase {
    const char* text;
    Vector2 box;
    int min, max;
};

// Tests the chosen size by its neighbours: a second label with best fit off is laid out at that
// size and at one more. The size must fit unless it is already the minimum, and the next must not
// fit unless it is already the maximum.
TEST(Text, BestFitPicksTheLargestSizeThatFits) {
    const FitCase cases[] = {
        {"Hi", {300, 200}, 10, 60},                                 // fits at the maximum
        {"Spindle turns wood into shapes", {300, 60}, 10, 150},     // must shrink
        {"A long sentence that has to wrap over a few lines", {200, 120}, 8, 80},
        {"Unbreakablewordthatistoolong", {50, 30}, 12, 40},         // does not fit even at the minimum
    };
    for (const auto& c : cases) {
        Text text;
        text.SetText(c.text);
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = c.min;
        text.resizeTextMaxSize = c.max;
        const TextLayout& layout = text.Layout(c.box);
        int size = layout.fontSize;
        EXPECT_GE(size, c.min) << c.text;
        EXPECT_LE(size, c.max) << c.text;
        Text probe;
        probe.SetText(c.text);
        probe.fontSize = size + 1;
        // At the maximum a larger size might well fit, but best fit is not allowed to use it.
        if (size < c.max) {
            EXPECT_FALSE(probe.Layout(c.box).fits) << c.text << " would fit at " << size + 1;
        }
        probe.fontSize = size;
        // At the minimum the text may still be too big, as the long single word is, so fitting is
        // only required above it.
        if (size > c.min) {
            EXPECT_TRUE(probe.Layout(c.box).fits) << c.text << " does not fit at " << size;
        }
    }
}

// A label wraps between words; best fit shrinks it before it cuts a word in
// two, and only a word too long at the smallest size is broken (and then the
// label does not fit). Chinese and Japanese break between any characters.
TEST(Text, BestFitShrinksBeforeItBreaksAWord) {
    const struct {
        const char* text;
        Vector2 box;
        int min, max;
        // Also decides the expected fit: in these cases a label fits exactly when no word was
        // broken.
        bool broken;
        int lines;  // 0: any number
    } cases[] = {
        {"\u0423\u0420\u041e\u0412\u0415\u041d\u042c", {110, 90}, 10, 60, false, 1},  // "УРОВЕНЬ"
        {"Level of the day", {150, 100}, 10, 60, false, 0},
        {"\u30b3\u30a4\u30f3\u304c\u8db3\u308a\u307e\u305b\u3093", {100, 300}, 40, 60, false, 0},
        {"Unbreakablewordthatistoolong", {50, 30}, 12, 40, true, 0},
    };
    for (const auto& c : cases) {
        Text text;
        text.SetText(c.text);
        text.resizeTextForBestFit = true;
        text.resizeTextMinSize = c.min;
        text.resizeTextMaxSize = c.max;
        // The Japanese row has no spaces and must take several lines in a box 100 wide at size 40
        // or more, yet those breaks must not count as a broken word.
        const TextLayout& layout = text.Layout(c.box);
        EXPECT_EQ(layout.brokenWord, c.broken) << c.text << " at " << layout.fontSize;
        EXPECT_EQ(layout.fits, !c.broken) << c.text;
        if (c.broken) {
            EXPECT_EQ(layout.fontSize, c.min) << c.text << ": broken only at the smallest size";
        }
        if (c.lines) {
            EXPECT_EQ(layout.lineCount, c.lines) << c.text;
        }
    }
}

TEST(Text, LayoutIsCachedUntilSomethingChanges) {
    Text text;
    text.SetText("Coins: 100");
    text.fontSize = 20;
    // Two equal calls in a row must do the work once. After that the text alone changes, then the
    // box width alone, and each adds one layout to the count.
    text.Layout({200, 40});
    text.Layout({200, 40});
    EXPECT_EQ(text.layoutCount(), 1u);
    text.SetText("Coins: 200");
    text.Layout({200, 40});
    EXPECT_EQ(text.layoutCount(), 2u);
    text.Layout({210, 40});
    EXPECT_EQ(text.layoutCount(), 3u);
}

// Every input of the layout, changed alone, lays the label out again; none
// changed, it is not.
TEST(Text, EachLayoutInputChangedAloneLaysTheLabelOutAgain) {
    // Declared before the table because the font case captures it by reference.
    auto other = std::make_shared<Font>();
    other->name = "Other";
    // The change gets both the label and the box size, so that one table covers fields of the
    // component and the argument of Layout.
    struct Case {
        const char* name;
        std::function<void(Text&, Vector2&)> change;
    };
    const Case cases[] = {
        {"text", [](Text& t, Vector2&) { t.SetText("Coins: 101"); }},
        {"font size", [](Text& t, Vector2&) { t.fontSize = 21; }},
        {"best fit", [](Text& t, Vector2&) { t.resizeTextForBestFit = true; }},
        {"best fit minimum", [](Text& t, Vector2&) { t.resizeTextMinSize = 9; }},
        {"best fit maximum", [](Text& t, Vector2&) { t.resizeTextMaxSize = 41; }},
        {"alignment", [](Text& t, Vector2&) { t.alignment = TextAnchor::MiddleCenter; }},
        {"line spacing", [](Text& t, Vector2&) { t.lineSpacing = 1.25f; }},
        {"horizontal overflow", [](Text& t, Vector2&) { t.horizontalOverflow = HorizontalWrapMode::Overflow; }},
        {"vertical overflow", [](Text& t, Vector2&) { t.verticalOverflow = VerticalWrapMode::Overflow; }},
        {"width", [](Text&, Vector2& size) { size.x += 0.5f; }},
        {"height", [](Text&, Vector2& size) { size.y += 0.5f; }},
        {"font", [&other](Text& t, Vector2&) { t.font = other; }},
        {"nothing", [](Text&, Vector2&) {}},
    };
    // A fresh label for each row keeps the changes apart. The best fit limits count as inputs even
    // here, where best fit itself is off.
    for (const Case& c : cases) {
        Text text;
        text.SetText("Coins: 100");
        text.fontSize = 20;
        Vector2 size{200, 40};
        text.Layout(size);
        // Taken after the first layout, so a difference later can only come from the changed
        // input.
        const std::uint64_t version = text.version();
        c.change(text, size);
        text.Layout(size);
        // The last row is the control: it lays out twice with equal inputs and must keep both the
        // count and the version. The name is compared as a string, since comparing the pointers
        // would compare addresses.
        const bool nothing = std::string(c.name) == "nothing";
        EXPECT_EQ(text.layoutCount(), nothing ? 1u : 2u) << c.name;
        EXPECT_EQ(text.version() != version, !nothing) << c.name;
    }
}

TEST(Text, AlignmentPlacesLinesInTheBox) {
    const struct {
        TextAnchor anchor;
        float xFraction;  // of the free width before the line
    } cases[] = {{TextAnchor::UpperLeft, 0}, {TextAnchor::MiddleCenter, 0.5f}, {TextAnchor::LowerRight, 1}};
    for (const auto& c : cases) {
        Text text;
        text.SetText("ab");
        text.fontSize = 20;
        text.alignment = c.anchor;
        const TextLayout& layout = text.Layout({300, 100});
        ASSERT_EQ(layout.glyphs.size(), 2u);
        float width = layout.extent.x;
        // The free width is 300 less the line's own width. Left alignment puts none of it before
        // the first glyph, centred half and right all of it; the vertical half of the anchor is
        // not checked here.
        EXPECT_NEAR(layout.glyphs[0].pen.x, (300 - width) * c.xFraction, 0.01f);
    }
    Text wrapped;
    wrapped.SetText("one two three four five six");
    wrapped.fontSize = 20;
    const TextLayout& layout = wrapped.Layout({80, 500});
    EXPECT_GT(layout.lineCount, 2);
    // The small allowance covers rounding when the advances are added up.
    EXPECT_LE(layout.extent.x, 80.01f);
}

TEST(Text, TruncatesLinesThatDoNotFitVertically) {
    Text text;
    text.SetText("one\ntwo\nthree\nfour");
    text.fontSize = 20;
    float line = text.fontOrDefault().LineHeight(20);
    // Two and a half lines of height hold two whole lines, and the half line is dropped rather
    // than shown cut. With vertical overflow the same box keeps all four.
    EXPECT_EQ(text.Layout({200, line * 2.5f}).lineCount, 2);
    text.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_EQ(text.Layout({200, line * 2.5f}).lineCount, 4);
    // Lines without height all fit, and a box without height still shows the first line.
    const struct {
        int size;
        float spacing;
        Vector2 box;
        int lines;
    } cases[] = {{0, 1, {200, 50}, 4}, {20, 0, {200, 50}, 4}, {20, 1, {200, 0}, 1}, {20, 1, {200, -5}, 1}};
    // Size 0 or spacing 0 makes lines that take up no height, so any number of them fits in 50 and
    // all four stay. With a box height of 0 or -5 not even one line fits, and still one is kept so
    // that the label does not vanish.
    for (const auto& c : cases) {
        Text edge;
        edge.SetText("one\ntwo\nthree\nfour");
        edge.fontSize = c.size;
        edge.lineSpacing = c.spacing;
        EXPECT_EQ(edge.Layout(c.box).lineCount, c.lines) << c.size << " " << c.spacing << " " << c.box.y;
    }
}

TEST(ContentSizeFitter, SizesALabelToItsText) {
    RectTransform* rect = nullptr;
    Text* label = nullptr;
    UiFixture ui([&] {
        RectTransform* root = PlainCanvas();
        // Starts at 10 by 10, too small for the text, so the sizes checked later must come from
        // the fitter.
        rect = Child("Label", root, {0.5f, 0.5f}, {}, {10, 10});
        label = rect->gameObject()->AddComponent<Text>();
        label->SetText("Level 12");
        label->fontSize = 30;
        auto* fitter = rect->gameObject()->AddComponent<ContentSizeFitter>();
        fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    });
    EXPECT_NEAR(rect->size().x, label->preferredWidth(), 0.01f);
    EXPECT_NEAR(rect->size().y, label->fontOrDefault().LineHeight(30), 0.01f);
    // Guards the first check, which compares two computed values and would also pass if the
    // preferred width were wrongly close to zero.
    EXPECT_GT(rect->size().x, 60.0f);
}

}  // namespace

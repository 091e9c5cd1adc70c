// What the UI leaves out of a frame because it cannot show (quads outside a
// mask's scissor box or the screen), and labels that only moved placing
// their glyphs again from what they kept.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/sdl/TextQuads.h"
#include "engine/sdl/UIVisibility.h"

namespace {

TEST(UIVisibility, AQuadIsLeftOutWhenItCanCoverNoPixelCentreOfTheScissorBox) {
    // A mask on fractional pixels: glScissor gets whole pixels 10..111 x 20..71.
    const Rect box = ScissorBox({10.5f, 20.25f, 100.3f, 50.5f});
    EXPECT_EQ(box, (Rect{10, 20, 101, 51}));
    struct Case {
        const char* name;
        Rect quad;
        bool reaches;
    };
    const Case cases[] = {
        {"wholly inside", {30, 30, 10, 10}, true},
        {"ending exactly at the box's left edge", {-50, 30, 60, 10}, false},
        {"a hair over the left edge, as far as the mask's own rectangle", {-50, 30, 60.5f, 10}, true},
        {"a hair over the left edge, outside the mask's rectangle but in its box", {-50, 30, 60.2f, 10}, true},
        {"starting at the box's right edge", {111, 30, 40, 10}, false},
        {"above the box", {30, 71, 10, 10}, false},
        {"below the box, touching", {30, 0, 10, 20}, false},
        {"wider than the box on both sides", {0, 30, 500, 5}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(CanReach(c.quad, box), c.reaches) << c.name;
}

TEST(UIVisibility, AQuadWhollyInsideTheScissorBoxLosesNothingToIt) {
    const Rect box = ScissorBox({10.5f, 20.25f, 100.3f, 50.5f});  // whole pixels 10..111 x 20..71
    struct Case {
        const char* name;
        Rect quad;
        bool within;
    };
    const Case cases[] = {
        {"inside", {30, 30, 10, 10}, true},
        {"filling the box exactly", {10, 20, 101, 51}, true},
        {"inside the box but past the mask's own rectangle", {10.2f, 30, 10, 10}, true},
        {"a hair past the right edge", {30, 30, 81.1f, 10}, false},
        {"a hair below the bottom edge", {30, 19.9f, 10, 10}, false},
        {"outside altogether", {200, 30, 10, 10}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(WithinBox(c.quad, box), c.within) << c.name;
}

TEST(TextQuads, ALabelThatMovedPlacesItsGlyphsAsAFreshLabelThereWould) {
    auto fill = [](TextQuads& t) {
        t.AddGlyph({0.0f, 12.4f}, 1.0f, 10.0f, 8.0f, 11.0f, {0, 0, 0.1f, 0.1f});
        t.AddGlyph({9.35f, 12.4f}, -0.5f, 7.0f, 6.0f, 7.0f, {0.1f, 0, 0.1f, 0.1f});
        t.AddGlyph({16.8f, 12.4f}, 0.0f, 10.0f, 7.0f, 10.0f, {0.2f, 0, 0.1f, 0.1f});
    };
    TextQuads moved;
    fill(moved);
    moved.At({100.3f, 200.6f});
    // Steps a flung card takes, fractional and whole.
    for (Vector2 at : {Vector2{97.85f, 200.6f}, Vector2{96.85f, 200.6f}, Vector2{96.85f, 203.2f}, Vector2{-3.49f, 0.51f}}) {
        const std::vector<TextQuads::Quad> seen = moved.At(at);
        TextQuads fresh;
        fill(fresh);
        const std::vector<TextQuads::Quad>& want = fresh.At(at);
        ASSERT_EQ(seen.size(), want.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(seen[i].corners[k], want[i].corners[k]) << "glyph " << i << " at " << at.x << "," << at.y;
                // Glyphs sit on whole pixels, one texel to a pixel.
                EXPECT_EQ(seen[i].corners[k].x, std::round(seen[i].corners[k].x));
            }
            EXPECT_EQ(seen[i].bounds, (Rect{want[i].corners[0].x, want[i].corners[0].y, want[i].corners[2].x - want[i].corners[0].x,
                                            want[i].corners[2].y - want[i].corners[0].y}));
        }
    }
    // New glyphs (the label's text changed) are placed, not the old quads kept.
    moved.ClearGlyphs();
    moved.AddGlyph({0, 0}, 0, 5, 5, 5, {0, 0, 1, 1});
    EXPECT_EQ(moved.At({-3.49f, 0.51f}).size(), 1u);
}

}  // namespace

// The glyph atlas: one open font per file whatever sizes the text asks for,
// and a glyph's size never depends on the sizes asked for before it.

#include <gtest/gtest.h>

#include <string>

#include "engine/sdl/GlyphAtlas.h"

namespace {

const std::string kFont = "assets/fonts/DejaVuSans.ttf";

struct Shape {
    float width, height, left, top;
};

Shape ShapeOf(GlyphAtlas& atlas, int size, char32_t codepoint) {
    const GlyphAtlas::Glyph* g = atlas.Find(kFont, size, codepoint);
    EXPECT_TRUE(g && !g->empty) << "size " << size;
    return g ? Shape{g->width, g->height, g->left, g->top} : Shape{};
}

TEST(GlyphAtlas, OneFontPerFileAcrossSizes) {
    GlyphAtlas atlas;
    for (int size : {20, 1, 75, 31, 20, 8, 95})
        for (char32_t c : {U'A', U'g', U'7'}) ASSERT_NE(atlas.Find(kFont, size, c), nullptr);
    EXPECT_EQ(atlas.openFonts(), 1u);
    atlas.Drop();
    EXPECT_EQ(atlas.openFonts(), 0u);
    ShapeOf(atlas, 30, U'A');
    EXPECT_EQ(atlas.openFonts(), 1u);
}

TEST(GlyphAtlas, AGlyphIsTheSameWhateverSizeCameBefore) {
    // Each glyph drawn alone in an atlas of its own, against the same glyph
    // drawn in one atlas after glyphs of other sizes.
    struct Case {
        int size;
        char32_t codepoint;
    };
    const Case cases[] = {{20, U'H'}, {75, U'H'}, {20, U'g'}, {8, U'W'}, {95, U'y'}, {31, U'H'}, {20, U'Q'}};
    GlyphAtlas shared;
    for (const Case& c : cases) {
        GlyphAtlas alone;
        const Shape want = ShapeOf(alone, c.size, c.codepoint);
        const Shape got = ShapeOf(shared, c.size, c.codepoint);
        EXPECT_EQ(got.width, want.width) << "size " << c.size;
        EXPECT_EQ(got.height, want.height) << "size " << c.size;
        EXPECT_EQ(got.left, want.left) << "size " << c.size;
        EXPECT_EQ(got.top, want.top) << "size " << c.size;
    }
    // And the sizes are what they say: an H of 75 pixels stands well above one of 20.
    EXPECT_GT(ShapeOf(shared, 75, U'H').height, 3 * ShapeOf(shared, 20, U'H').height);
}

}  // namespace

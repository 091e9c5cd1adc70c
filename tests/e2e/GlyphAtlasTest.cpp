// The glyph atlas: one open font per file whatever sizes the text asks for,
// a glyph's size never depends on the sizes asked for before it, and a glyph
// too large for the atlas is never rasterised.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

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

// The shipped font with 16 units per em in its header: at 20 pixels every
// glyph's outline is some 2,500 pixels tall.
std::string WriteFontOf16UnitsPerEm() {
    std::ifstream in(kFont, std::ios::binary);
    std::string b((std::istreambuf_iterator<char>(in)), {});
    const auto u16 = [&](std::size_t at) {
        return static_cast<std::size_t>(static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]));
    };
    for (std::size_t t = 0; t < u16(4); ++t) {
        const std::size_t rec = 12 + 16 * t;
        if (b.compare(rec, 4, "head") != 0) continue;
        const std::size_t head = u16(rec + 8) << 16 | u16(rec + 10);
        b[head + 18] = 0;
        b[head + 19] = 16;
    }
    const std::string path =
        (std::filesystem::temp_directory_path() / ("spindle-em16-" + std::to_string(::getpid()) + ".ttf")).string();
    std::ofstream(path, std::ios::binary) << b;
    return path;
}

TEST(GlyphAtlas, AGlyphTooLargeForTheAtlasIsNeverRasterised) {
    const std::string path = WriteFontOf16UnitsPerEm();
    GlyphAtlas atlas;
    for (char32_t c : {U'A', U'g', U'W'}) {
        const GlyphAtlas::Glyph* g = atlas.Find(path, 20, c);
        ASSERT_NE(g, nullptr);
        EXPECT_TRUE(g->empty);
    }
    EXPECT_EQ(atlas.rasterCount(), 0u);
    ShapeOf(atlas, 20, U'A');  // the shipped font beside it still draws
    EXPECT_EQ(atlas.rasterCount(), 1u);
    std::filesystem::remove(path);
}

}  // namespace

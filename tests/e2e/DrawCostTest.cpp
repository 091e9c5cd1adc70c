// What lets the renderer draw a quad for less on a software rasteriser while
// the screen shows the same: pictures that hide what lies under them (drawn
// without blending), pictures or parts of pictures of one colour (drawn as
// plain quads, fetching nothing), runs that blend only when one of their quads needs it, and a
// backdrop that covers the screen (no colour clear under it), and a software
// rasteriser handed the frame's first fill early.

#include <gtest/gtest.h>

#include <vector>

#include "engine/sdl/RasteriserHandOff.h"
#include "engine/sdl/ScreenCover.h"
#include "engine/sdl/TextureTraits.h"
#include "engine/sdl/UICover.h"
#include "engine/sdl/UIRuns.h"
#include "platform/texture.h"

namespace {

Texture2D Filled(TextureFormat format, std::vector<Color> texels) {
    Texture2D t(static_cast<int>(texels.size()), 1, format);
    for (int x = 0; x < static_cast<int>(texels.size()); ++x) t.SetPixel(x, 0, texels[static_cast<std::size_t>(x)]);
    return t;
}

TEST(TextureTraits, OpaqueOnlyWhenEveryTexelIsAndUniformOnlyWhenAllAreOneColour) {
    const Color white = Color::White(), clear{1, 1, 1, 0}, red{1, 0, 0, 1}, halfRed{1, 0, 0, 0.5f};
    struct Case {
        const char* name;
        TextureFormat format;
        std::vector<Color> texels;
        bool opaque, uniform;
    };
    const Case cases[] = {
        {"a white picture", TextureFormat::RGBA32, {white, white, white}, true, true},
        {"a picture with one clear texel at its end", TextureFormat::RGBA32, {white, white, clear}, false, false},
        {"one translucent colour throughout", TextureFormat::RGBA32, {halfRed, halfRed}, false, true},
        {"opaque, two colours", TextureFormat::RGBA32, {white, red, white}, true, false},
        {"colour without alpha is always opaque", TextureFormat::RGB24, {red, white}, true, false},
        {"coverage that is full everywhere", TextureFormat::Alpha8, {white, white}, true, true},
        {"coverage with a gap", TextureFormat::Alpha8, {white, clear, white}, false, false},
    };
    for (const Case& c : cases) {
        const TextureTraits traits = AnalyseTexture(Filled(c.format, c.texels));
        EXPECT_EQ(traits.opaque, c.opaque) << c.name;
        EXPECT_EQ(traits.uniform, c.uniform) << c.name;
    }
}

TEST(TextureTraits, APlainQuadTakesTheColourTheShaderWouldHaveRead) {
    const Color tint{0.5f, 1.0f, 0.25f, 0.8f};
    // Colour pictures multiply the tint; a coverage picture (a glyph atlas's
    // format) gives white with its coverage as alpha.
    const Color rgba = SolidColor(AnalyseTexture(Filled(TextureFormat::RGBA32, {{0.2f, 0.4f, 1.0f, 1.0f}})), tint);
    EXPECT_NEAR(rgba.r, 0.2f * 0.5f, 0.003f);
    EXPECT_NEAR(rgba.g, 0.4f, 0.003f);
    EXPECT_NEAR(rgba.b, 0.25f, 0.003f);
    EXPECT_NEAR(rgba.a, 0.8f, 0.003f);
    const Color coverage = SolidColor(AnalyseTexture(Filled(TextureFormat::Alpha8, {{0, 0, 0, 0.5f}})), tint);
    EXPECT_NEAR(coverage.r, 0.5f, 0.003f);
    EXPECT_NEAR(coverage.a, 0.4f, 0.003f);
}

TEST(TextureTraits, ARegionIsOneColourOnlyWhenEveryTexelABilinearFetchCanReachIs) {
    // A sliced panel's picture in one row: an edge texel at each end, the middle all one colour.
    const Color edge{0.2f, 0.2f, 0.2f, 1}, fill{0.9f, 0.8f, 0.7f, 1};
    Texture2D panel = Filled(TextureFormat::RGBA32, {edge, fill, fill, fill, fill, fill, fill, edge});
    struct Case {
        const char* name;
        Rect uv;
        bool uniform;
    };
    const Case cases[] = {
        {"the middle, a whole texel in from each edge texel", {2 / 8.0f, 0, 4 / 8.0f, 1}, true},
        {"reaching the edge texels' centres' half-way marks", {1 / 8.0f, 0, 6 / 8.0f, 1}, false},
        {"flipped, the same middle", {6 / 8.0f, 0, -4 / 8.0f, 1}, true},
        {"the whole picture", {0, 0, 1, 1}, false},
        {"past the right end, clamped onto the edge texel", {0.5f, 0, 1.0f, 1}, false},
    };
    for (const Case& c : cases) {
        Color texel;
        EXPECT_EQ(RegionIsUniform(panel, c.uv, texel), c.uniform) << c.name;
        if (c.uniform) {
            EXPECT_NEAR(texel.r, fill.r, 0.003f) << c.name;
        }
    }
    Color texel;
    panel.wrapMode = WrapMode::Repeat;  // a repeating picture reads round the other end
    EXPECT_FALSE(RegionIsUniform(panel, {2 / 8.0f, 0, 4 / 8.0f, 1}, texel));
}

TEST(UIRuns, ARunBlendsUnlessEveryQuadInItIsOpaque) {
    UIRuns runs;
    auto add = [&runs](GLuint texture, float x, bool opaque) {
        const Vector3 c[4] = {{x, 0, 0}, {x + 10, 0, 0}, {x + 10, 10, 0}, {x, 10, 0}};
        runs.Add(texture, false, c, {0, 0, 1, 1}, Color::White(), opaque);
    };
    add(0, 0, true);    // plain panels, all opaque: one run without blending
    add(0, 20, true);
    add(7, 40, true);   // a picture: opaque, but a translucent quad joins its run
    add(7, 60, false);
    add(8, 80, false);  // a translucent picture
    EXPECT_EQ(runs.Layout(), (std::vector<std::pair<GLuint, int>>{{0, 2}, {7, 2}, {8, 1}}));
    EXPECT_EQ(runs.Blending(), (std::vector<bool>{false, true, true}));
}

TEST(ScreenCover, AMeshCoversTheViewportOnlyWhenOneOfItsQuadsHoldsEveryCorner) {
    // The game's quad mesh: corners at +-0.5, two clockwise triangles.
    const std::vector<Vector3> quad{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}};
    const std::vector<std::uint32_t> triangles{0, 2, 1, 1, 2, 3};
    auto scaled = [](float sx, float sy, float dx = 0, float dz = 0) {
        Matrix4x4 m;
        m.m[0] = sx;
        m.m[5] = sy;
        m.m[12] = dx;
        m.m[14] = dz;
        return m;
    };
    struct Case {
        const char* name;
        Matrix4x4 mvp;
        std::vector<Vector3> vertices;
        std::vector<std::uint32_t> indices;
        bool covers;
    };
    const std::vector<Vector3> bent{{-2, -2, 0}, {2, -2, 0}, {-2, 2, 0}, {0.1f, 0.1f, 0}};
    // Three bands stacked, as the backdrop's rows: the middle one spans -0.2..0.2.
    const std::vector<Vector3> bands{{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.2f, 0}, {0.5f, -0.2f, 0},
                                     {-0.5f, 0.2f, 0},  {0.5f, 0.2f, 0},  {-0.5f, 0.5f, 0},  {0.5f, 0.5f, 0}};
    const std::vector<std::uint32_t> rows{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5, 4, 6, 5, 5, 6, 7};
    const Case cases[] = {
        {"stretched well past every edge", scaled(4, 4), quad, triangles, true},
        {"exactly the viewport", scaled(2, 2), quad, triangles, true},
        {"a little short at the top and bottom", scaled(4, 1.9f), quad, triangles, false},
        {"moved so its right edge falls inside", scaled(4, 4, -1.5f), quad, triangles, false},
        {"beyond the far plane", scaled(4, 4, 0, 1.5f), quad, triangles, false},
        {"one triangle of it only", scaled(4, 4), quad, {0, 2, 1}, false},
        {"a corner pulled inside the viewport", Matrix4x4{}, bent, triangles, false},
        {"the other diagonal", scaled(4, 4), quad, {0, 3, 1, 0, 2, 3}, true},
        {"bands whose middle one spans the viewport", scaled(4, 6), bands, rows, true},
        {"bands that reach the viewport's edges only together", scaled(4, 2.2f), bands, rows, false},
    };
    for (const Case& c : cases) EXPECT_EQ(MeshCoversViewport(c.mvp, c.vertices, c.indices), c.covers) << c.name;
}

TEST(RasteriserHandOff, OnlyRasterisersThatRunOnTheCpuAreHandedTheFrameEarly) {
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"Software Rasterizer (swrast)", true},
        {"Mali-G78", false},
        {"Adreno (TM) 650", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsSoftwareRasteriser(c.renderer), c.software) << c.renderer;
}

TEST(UICover, OpaqueUIThatSpansAMeshTakesItsCoveredRowsOff) {
    // A log 330 pixels wide from row 480 to 702, as the game scene shows it at 540x960.
    const Rect log{104, 480, 332, 222};
    struct Case {
        const char* what;
        std::vector<Rect> covers;
        int first, end;
    };
    const Case cases[] = {
        {"nothing over it", {}, 480, 702},
        {"a card over its lower rows", {{75, 95, 390, 450}}, 544, 702},
        {"a bar over its upper rows", {{0, 650, 540, 400}}, 480, 651},
        {"a card narrower than the log", {{120, 95, 300, 450}}, 480, 702},
        {"a panel in its middle only: nothing comes off", {{0, 550, 540, 60}}, 480, 702},
        {"two covers, one under the other", {{0, 400, 540, 120}, {0, 510, 540, 60}}, 569, 702},
        {"a screen-wide cover hides it whole", {{0, 0, 540, 960}}, 0, 0},
        {"a button beside it", {{432, 117, 81, 56}}, 480, 702},
    };
    for (const Case& c : cases) {
        const RowBand rows = RowsInSight(log, c.covers);
        if (c.first == 0 && c.end == 0) {
            EXPECT_TRUE(rows.empty()) << c.what;
        } else {
            EXPECT_EQ(rows.first, c.first) << c.what;
            EXPECT_EQ(rows.end, c.end) << c.what;
        }
    }
}

TEST(UICover, AMeshsScreenBoundsFollowItsProjection) {
    // An orthographic view of 10 x 20 units onto 100 x 200 pixels.
    const Matrix4x4 view = Matrix4x4::Ortho(-5, 5, -10, 10, -1, 1);
    Rect bounds;
    ASSERT_TRUE(ScreenBounds(view, {-1, -2, 0}, {3, 4, 0}, 100, 200, bounds));
    EXPECT_NEAR(bounds.x, 40.0f, 1e-4f);
    EXPECT_NEAR(bounds.y, 80.0f, 1e-4f);
    EXPECT_NEAR(bounds.width, 40.0f, 1e-4f);
    EXPECT_NEAR(bounds.height, 60.0f, 1e-4f);
}

TEST(TextureTraits, TheMiddleOfACardWithRoundCornersIsOpaqueItsCornersAreNot) {
    // 8 x 8: clear corner texels, opaque everywhere else.
    Texture2D card(8, 8, TextureFormat::RGBA32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool corner = (x == 0 || x == 7) && (y == 0 || y == 7);
            card.SetPixel(x, y, {0.9f, 0.85f, 0.7f, corner ? 0.0f : 1.0f});
        }
    EXPECT_FALSE(AnalyseTexture(card).opaque);
    EXPECT_TRUE(RegionIsOpaque(card, {0.25f, 0.25f, 0.5f, 0.5f})) << "the middle";
    // Bilinear sampling at the edge of the region reads the texel beyond it.
    EXPECT_FALSE(RegionIsOpaque(card, {0.125f, 0.125f, 0.75f, 0.75f})) << "reaching the corner texels";
    EXPECT_FALSE(RegionIsOpaque(card, {0.0f, 0.0f, 0.25f, 0.25f})) << "a corner";
    card.wrapMode = WrapMode::Repeat;
    EXPECT_FALSE(RegionIsOpaque(card, {0.25f, 0.25f, 0.5f, 0.5f})) << "a repeating texture reads across its edges";
}

}  // namespace


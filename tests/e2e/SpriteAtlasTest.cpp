// The sprite atlas: small pictures side by side in one texture, each in a
// frame of its own edge texels, so that quads of many pictures go out in one
// draw call and still show exactly their own texels, edges included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdl/AtlasShelves.h"
#include "engine/sdl/Gl.h"
#include "engine/sdl/GlContext.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SpriteAtlas.h"
#include "platform/texture.h"
#include "platform/ui.h"

namespace {

bool Overlap(const AtlasBox& a, const AtlasBox& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(AtlasShelves, BoxesStayInsideTheSquareAndNeverOverlap) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(1, 140);
    AtlasShelves shelves(512);
    std::vector<AtlasBox> placed;
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        const int w = side(random), h = side(random);
        const std::optional<AtlasBox> box = shelves.Place(w, h);
        if (!box) {
            ++refused;
            continue;
        }
        EXPECT_EQ(box->width, w);
        EXPECT_EQ(box->height, h);
        EXPECT_GE(box->x, 0);
        EXPECT_GE(box->y, 0);
        EXPECT_LE(box->x + w, 512);
        EXPECT_LE(box->y + h, 512);
        for (const AtlasBox& other : placed) ASSERT_FALSE(Overlap(*box, other)) << "box " << i;
        placed.push_back(*box);
    }
    // The square ran full on the way, yet kept taking what still fitted.
    EXPECT_GT(refused, 0);
    EXPECT_GT(placed.size(), 20u);
    EXPECT_FALSE(shelves.Place(513, 1));
    EXPECT_FALSE(shelves.Place(0, 10));
    shelves.Clear();
    EXPECT_EQ(shelves.Place(512, 512), (AtlasBox{0, 0, 512, 512}));
    EXPECT_FALSE(shelves.Place(1, 1));
}

TEST(AtlasShelves, AShortBoxFillsAShelfOnlyWhereItWastesLessThanHalfOfIt) {
    AtlasShelves shelves(100);
    EXPECT_EQ(shelves.Place(40, 40), (AtlasBox{0, 0, 40, 40}));
    EXPECT_EQ(shelves.Place(40, 25), (AtlasBox{40, 0, 40, 25}));  // beside the first
    EXPECT_EQ(shelves.Place(40, 10), (AtlasBox{0, 40, 40, 10}));   // too short for it: a shelf of its own
    EXPECT_EQ(shelves.Place(40, 30), (AtlasBox{0, 50, 40, 30}));   // the first is full, the second too low
    EXPECT_EQ(shelves.Place(60, 20), (AtlasBox{40, 50, 60, 20}));  // on the third, which it fills
}

TEST(SpriteAtlas, CoordinatesMoveIntoTheBoxTexelForTexel) {
    // In a power-of-two atlas a picture's texel position is the same number
    // of texels into its box, so bilinear weights are the picture's own.
    const AtlasBox box{301, 77, 96, 40};
    struct Case {
        const char* name;
        Rect uv;
    };
    const Case cases[] = {
        {"the whole picture", {0, 0, 1, 1}},
        {"a slice's middle", {24 / 96.0f, 10 / 40.0f, 48 / 96.0f, 20 / 40.0f}},
        {"flipped both ways", {1, 1, -1, -1}},
        {"a corner", {0.75f, 0, 0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        const Rect moved = AtlasUV(box, 1024, c.uv);
        EXPECT_FLOAT_EQ(moved.x * 1024, box.x + c.uv.x * box.width) << c.name;
        EXPECT_FLOAT_EQ(moved.y * 1024, box.y + c.uv.y * box.height) << c.name;
        EXPECT_FLOAT_EQ(moved.xMax() * 1024, box.x + c.uv.xMax() * box.width) << c.name;
        EXPECT_FLOAT_EQ(moved.yMax() * 1024, box.y + c.uv.yMax() * box.height) << c.name;
    }
}

TEST(SpriteAtlas, OnlyQuadsThatReadInsideTheirPictureAndPicturesItCanHoldGoIn) {
    struct UVCase {
        const char* name;
        Rect uv;
        bool within;
    };
    const UVCase uvs[] = {
        {"the whole picture", {0, 0, 1, 1}, true},
        {"flipped", {1, 0, -1, 1}, true},
        {"a part", {0.25f, 0.5f, 0.5f, 0.5f}, true},
        {"past the right edge", {0.5f, 0, 0.6f, 1}, false},
        {"below the bottom edge", {0, -0.1f, 1, 1}, false},
        {"tiled twice", {0, 0, 2, 1}, false},
    };
    for (const UVCase& c : uvs) EXPECT_EQ(WithinPicture(c.uv), c.within) << c.name;

    struct PictureCase {
        const char* name;
        TextureFormat format;
        int width, height;
        MipChain mips;
        FilterMode filter;
        WrapMode wrap;
        bool held;
    };
    const PictureCase pictures[] = {
        {"a button", TextureFormat::RGBA32, 96, 96, MipChain::None, FilterMode::Bilinear, WrapMode::Clamp, true},
        {"as wide as allowed", TextureFormat::RGBA32, 512, 24, MipChain::None, FilterMode::Bilinear, WrapMode::Clamp, true},
        {"too wide", TextureFormat::RGBA32, 640, 300, MipChain::None, FilterMode::Bilinear, WrapMode::Clamp, false},
        {"coverage (glyphs)", TextureFormat::Alpha8, 64, 64, MipChain::None, FilterMode::Bilinear, WrapMode::Clamp, false},
        {"colour without alpha", TextureFormat::RGB24, 64, 1, MipChain::None, FilterMode::Bilinear, WrapMode::Clamp, false},
        {"with mipmaps", TextureFormat::RGBA32, 64, 64, MipChain::Full, FilterMode::Bilinear, WrapMode::Clamp, false},
        {"unfiltered", TextureFormat::RGBA32, 64, 64, MipChain::None, FilterMode::Point, WrapMode::Clamp, false},
        {"repeating", TextureFormat::RGBA32, 64, 64, MipChain::None, FilterMode::Bilinear, WrapMode::Repeat, false},
    };
    for (const PictureCase& c : pictures) {
        Texture2D t(c.width, c.height, c.format, c.mips);
        t.filterMode = c.filter;
        t.wrapMode = c.wrap;
        EXPECT_EQ(AtlasMayHold(t, SpriteAtlas::kMaxSide), c.held) << c.name;
    }
}

TEST(SpriteAtlas, APictureGoesInWithAFrameOfItsOwnEdgeTexels) {
    Texture2D picture(3, 2, TextureFormat::RGBA32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) picture.SetPixel(x, y, {x / 2.0f, y * 1.0f, 0.5f, 1});
    const std::vector<std::uint8_t> framed = Framed(picture);
    ASSERT_EQ(framed.size(), 5u * 4u * 4u);
    for (int y = -1; y <= 2; ++y)
        for (int x = -1; x <= 3; ++x) {
            const std::uint8_t* want = picture.GetRawTextureData().data() + (std::clamp(y, 0, 1) * 3 + std::clamp(x, 0, 2)) * 4;
            const std::uint8_t* got = framed.data() + ((y + 1) * 5 + (x + 1)) * 4;
            EXPECT_TRUE(std::equal(got, got + 4, want)) << "at " << x << "," << y;
        }
}

// A picture of `side` texels: red edge texels around one colour of its own.
std::shared_ptr<Texture2D> Framed(int side, Color inside) {
    auto t = std::make_shared<Texture2D>(side, side, TextureFormat::RGBA32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            t->SetPixel(x, y, x == 0 || y == 0 || x == side - 1 || y == side - 1 ? Color{1, 0, 0, 1} : inside);
    t->Apply();
    return t;
}

// A window on SDL's offscreen driver, in this process, for what needs GL.
class AtlasWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        world_ = std::make_unique<World>();
        world_->SetScreenSize(kWidth, kHeight);
        world_->RegisterScene("Pictures", [this] { BuildPictures(); });
        world_->Boot("Pictures");
        app_ = std::make_unique<SdlApp>(*world_);
        std::string error;
        ASSERT_TRUE(app_->Open(kWidth, kHeight, error)) << error;
    }
    void TearDown() override {
        app_.reset();
        world_.reset();
    }
    // A row of pictures, each drawn eight times its size, with a gap between.
    void BuildPictures() {
        GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
        canvas->AddComponent<Canvas>();
        const Color colours[] = {{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 1, 1}};
        int i = 0;
        for (const Color& c : colours) {
            GameObject* go = UI::CreateUIObject("Picture" + std::to_string(i), canvas->transform());
            // Anchored and pivoted at the canvas's bottom-left corner.
            go->GetComponent<RectTransform>()->AnchorAt({0, 0}, {kLeft + kStep * i * 1.0f, kBottom}, {kShown, kShown});
            go->AddComponent<Image>()->sprite = Sprite::FromTexture(Framed(kSide, c));
            ++i;
        }
    }
    // The frame drawn, read back from GL; y counts up from the bottom.
    std::vector<std::uint8_t> Frame() {
        world_->RunFrame(1.0f / 60.0f);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    static Color At(const std::vector<std::uint8_t>& pixels, int x, int y) {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    static constexpr int kWidth = 540, kHeight = 200, kSide = 8, kShown = 64, kStep = 80, kLeft = 20, kBottom = 60;
    std::unique_ptr<World> world_;
    std::unique_ptr<SdlApp> app_;
};

TEST_F(AtlasWindow, PicturesFromTheAtlasShowTheirOwnTexelsToTheirEdgesInOneDrawCall) {
    Frame();
    const std::vector<std::uint8_t> pixels = Frame();
    // Six pictures, one draw call.
    EXPECT_EQ(app_->renderer().counters().drawCalls, 1);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        const int x0 = kLeft + kStep * i, y0 = kBottom, x1 = x0 + kShown - 1, y1 = y0 + kShown - 1;
        // The outer half of an edge texel reads only that texel and its
        // copy in the frame: pure red, nothing of a neighbour in the atlas.
        for (const auto& [x, y] : {std::pair{x0, y0 + 30}, std::pair{x1, y0 + 30}, std::pair{x0 + 30, y0},
                                   std::pair{x0 + 30, y1}, std::pair{x0, y0}, std::pair{x1, y1}}) {
            const Color c = At(pixels, x, y);
            EXPECT_GT(c.r, 0.99f) << x << "," << y;
            EXPECT_LT(c.g, 0.01f) << x << "," << y;
            EXPECT_LT(c.b, 0.01f) << x << "," << y;
        }
        // The gap beside it stays clear.
        EXPECT_EQ(At(pixels, x1 + 2, y0 + 30), At(pixels, 2, 2));
    }
}

TEST_F(AtlasWindow, APictureThatChangesOrFindsNoRoomIsDrawnFromItsOwnTexture) {
    SpriteAtlas atlas;
    SpriteAtlas::Spot spot;
    auto button = Framed(96, {0, 1, 0, 1});
    ASSERT_TRUE(atlas.Find(*button, {0, 0, 1, 1}, spot));
    ASSERT_TRUE(atlas.Find(*button, {0.25f, 0.25f, 0.5f, 0.5f}, spot));
    EXPECT_EQ(atlas.placements(), 1u);
    EXPECT_FALSE(atlas.Find(*button, {0, 0, 2, 1}, spot)) << "a quad reading past the picture";

    // Its pixels change: from then on it is drawn from its own texture.
    button->SetPixel(5, 5, {0, 0, 0, 1});
    button->Apply();
    EXPECT_FALSE(atlas.Find(*button, {0, 0, 1, 1}, spot));
    button->Apply();
    EXPECT_FALSE(atlas.Find(*button, {0, 0, 1, 1}, spot));

    // Framed, 256-texel pictures go three to a shelf, three shelves high: a tenth finds no room.
    std::vector<std::shared_ptr<Texture2D>> big;
    for (int i = 0; i < 10; ++i) big.push_back(Framed(256, {0, 0, 1, 1}));
    int in = 0;
    for (auto& t : big) in += atlas.Find(*t, {0, 0, 1, 1}, spot) ? 1 : 0;
    EXPECT_EQ(in, 9);
    EXPECT_FALSE(atlas.Find(*big.back(), {0, 0, 1, 1}, spot));
    // The atlas empties only once a second of frames has gone by, and then
    // takes the pictures drawn from then on.
    for (int frame = 1; frame < SpriteAtlas::kFramesBetweenFillings; ++frame) atlas.BeginFrame();
    EXPECT_FALSE(atlas.Find(*big.back(), {0, 0, 1, 1}, spot));
    atlas.BeginFrame();
    EXPECT_EQ(atlas.fillings(), 2u);
    EXPECT_TRUE(atlas.Find(*big.back(), {0, 0, 1, 1}, spot));
    EXPECT_TRUE(atlas.Find(*big.front(), {0, 0, 1, 1}, spot));
    EXPECT_EQ(atlas.Drop(), 2u);

    // A lost context empties it too: the pictures are placed again in the new one.
    ASSERT_TRUE(atlas.Find(*big.front(), {0, 0, 1, 1}, spot));
    const std::uint64_t before = atlas.placements();
    GlContext::Lose();
    atlas.BeginFrame();
    EXPECT_EQ(atlas.fillings(), 4u);
    EXPECT_TRUE(atlas.Find(*big.front(), {0, 0, 1, 1}, spot));
    EXPECT_EQ(atlas.placements(), before + 1);
}

}  // namespace

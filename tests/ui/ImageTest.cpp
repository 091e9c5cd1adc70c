/*
 * Checks the quads an image produces, the opacity it inherits and the texture bytes a frame
 * uploads. The quad tests call BuildQuads on a bare Image with a rectangle and a scale, without a
 * scene, and compare screen and texture rectangles. Opacity and uploads depend on the object tree
 * and on rendered frames, so those tests build a scene through the fixture. Upload sizes are read
 * as differences of a running counter.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/ui/UiFixture.h"

namespace {

// The sprite covers its whole texture, so a border in pixels divided by size is its share of the
// texture: 8 of 32 gives 0.25.
std::shared_ptr<Sprite> Square(int size, Vector4 border = {}) {
    auto texture = std::make_shared<Texture2D>(size, size, TextureFormat::RGBA32);
    return Sprite::Create(texture, {0, 0, static_cast<float>(size), static_cast<float>(size)}, {0.5f, 0.5f}, 100, border);
}

TEST(Image, FillAmountCutsTheQuadFromItsOrigin) {
    // A quarter of the 100 by 50 rectangle is 25 wide or 12.5 high. Origin 0 starts at the left or
    // bottom; origin 1 ends at the right or top, so it begins at 100 - 25 = 75 or 50 - 12.5 =
    // 37.5. The texture rectangle is cut by the same fraction, so the picture is cropped and not
    // squeezed.
    const struct {
        Image::FillMethod method;
        int origin;
        Rect screen, uv;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, {0, 0, 25, 50}, {0, 0, 0.25f, 1}},
        {Image::FillMethod::Horizontal, 1, {75, 0, 25, 50}, {0.75f, 0, 0.25f, 1}},
        {Image::FillMethod::Vertical, 0, {0, 0, 100, 12.5f}, {0, 0, 1, 0.25f}},
        {Image::FillMethod::Vertical, 1, {0, 37.5f, 100, 12.5f}, {0, 0.75f, 1, 0.25f}},
    };
    for (const auto& c : cases) {
        Image image;
        image.sprite = Square(64);
        image.type = Image::Type::Filled;
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.fillAmount = 0.25f;
        std::vector<UIQuad> quads;
        image.BuildQuads({0, 0, 100, 50}, 1, quads);
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_EQ(quads[0].screen, c.screen);
        EXPECT_NEAR(quads[0].uv.x, c.uv.x, 1e-5f);
        EXPECT_NEAR(quads[0].uv.width, c.uv.width, 1e-5f);
        EXPECT_NEAR(quads[0].uv.height, c.uv.height, 1e-5f);
    }
    Image empty;
    empty.type = Image::Type::Filled;
    // Nothing is filled, so no quad is added at all, not even one of zero width.
    empty.fillAmount = 0;
    std::vector<UIQuad> none;
    empty.BuildQuads({0, 0, 100, 50}, 1, none);
    EXPECT_TRUE(none.empty());
}

TEST(Image, SlicedKeepsCornersAtTheirPixelSize) {
    Image image;
    image.sprite = Square(32, {8, 8, 8, 8});
    image.type = Image::Type::Sliced;
    std::vector<UIQuad> quads;
    // Borders of 8 pixels become 16 on screen, leaving 200 - 32 = 168 by 100 - 32 = 68 for the
    // middle. Of the nine quads, index 0 is the lower-left corner, 4 the middle and 8 the
    // upper-right corner.
    image.BuildQuads({0, 0, 200, 100}, 2, quads);  // 2 screen pixels per sprite pixel
    ASSERT_EQ(quads.size(), 9u);
    EXPECT_EQ(quads[0].screen, (Rect{0, 0, 16, 16}));
    EXPECT_EQ(quads[4].screen, (Rect{16, 16, 168, 68}));
    EXPECT_NEAR(quads[0].uv.width, 0.25f, 1e-5f);
    EXPECT_EQ(quads[8].screen, (Rect{184, 84, 16, 16}));
    // Too small for its borders: the corners shrink and meet.
    quads.clear();
    // The two borders want 32 of only 20 screen pixels, so each shrinks to 16 * 20 / 32 = 10.
    image.BuildQuads({0, 0, 20, 100}, 2, quads);
    EXPECT_NEAR(quads[0].screen.width, 10, 1e-4f);
}

TEST(Image, SlicedSpriteSmallerThanItsBordersNeverSamplesBackwards) {
    // Borders wider than the sprite are scaled to fit it. In the first case 8 + 8 is cut to 10,
    // giving 8 * 10 / 16 = 5; in the second 6 + 2 is cut to 4, giving 6 * 4 / 8 = 3, or 0.75 of
    // the texture.
    const struct {
        int size;
        Vector4 border;
        float cornerWidth, cornerU;  // the lower-left quad, at 1 screen pixel per sprite pixel
    } cases[] = {
        {10, {8, 8, 8, 8}, 5, 0.5f},    // both borders cut to meet in the middle
        {4, {6, 0, 2, 0}, 3, 0.75f},    // cut in proportion
        {32, {8, 8, 8, 8}, 8, 0.25f},   // fits: unchanged
    };
    for (const auto& c : cases) {
        Image image;
        image.sprite = Square(c.size, c.border);
        image.type = Image::Type::Sliced;
        std::vector<UIQuad> quads;
        image.BuildQuads({0, 0, 200, 100}, 1, quads);
        ASSERT_FALSE(quads.empty()) << c.size;
        EXPECT_NEAR(quads[0].screen.width, c.cornerWidth, 1e-4f) << c.size;
        EXPECT_NEAR(quads[0].uv.width, c.cornerU, 1e-5f) << c.size;
        // With uncut borders the middle strip would have a negative texture size and be sampled in
        // reverse.
        for (const UIQuad& q : quads) {
            EXPECT_GE(q.uv.width, 0.0f) << c.size;
            EXPECT_GE(q.uv.height, 0.0f) << c.size;
        }
    }
    // A sprite with no area but borders still draws finite texture coordinates.
    Image image;
    // Dividing by this sprite's zero width would give infinite or undefined coordinates.
    image.sprite = Sprite::Create(std::make_shared<Texture2D>(8, 8, TextureFormat::RGBA32), {0, 0, 0, 0}, {0.5f, 0.5f},
                                  100, {2, 2, 2, 2});
    image.type = Image::Type::Sliced;
    std::vector<UIQuad> quads;
    image.BuildQuads({0, 0, 200, 100}, 1, quads);
    for (const UIQuad& q : quads) EXPECT_TRUE(std::isfinite(q.uv.x) && std::isfinite(q.uv.width));
}

TEST(CanvasGroup, OpacityMultipliesDownTheTree) {
    Image* image = nullptr;
    CanvasGroup *outer = nullptr, *inner = nullptr;
    UiFixture ui([&] {
        RectTransform* root = PlainCanvas();
        RectTransform* a = Child("A", root, {0.5f, 0.5f}, {}, {100, 100});
        outer = a->gameObject()->AddComponent<CanvasGroup>();
        RectTransform* b = Child("B", a, {0.5f, 0.5f}, {}, {50, 50});
        inner = b->gameObject()->AddComponent<CanvasGroup>();
        image = b->gameObject()->AddComponent<Image>();
        image->color = {1, 1, 1, 0.8f};
    });
    outer->alpha = 0.5f;
    inner->alpha = 0.5f;
    // The image's own alpha times both groups, including the one on its own object: 0.8 * 0.5 *
    // 0.5 = 0.2.
    EXPECT_NEAR(image->EffectiveColor().a, 0.2f, 1e-5f);
}

}  // namespace

namespace {

// A texture that changes a strip at a time uploads only that strip; rows
// marked between two uploads merge; Apply() still sends everything.
TEST(TextureUpload, OnlyTheRowsMarkedSinceTheLastUploadAreSent) {
    std::shared_ptr<Texture2D> texture;
    UiFixture ui([&] {
        // Alpha8 takes one byte per pixel, so a row is 16 bytes and the whole texture 1024.
        texture = std::make_shared<Texture2D>(16, 64, TextureFormat::Alpha8);
        GameObject* go = GameObject::Create("Sprite");
        go->AddComponent<SpriteRenderer>()->sprite = Sprite::FromTexture(texture);
    });
    const std::uint64_t start = GetRenderStats().textureBytesUploaded;
    EXPECT_EQ(start >= 16u * 64u, true) << "the first upload sends the whole texture";
    // Separate marks merge into one span, including the rows between them: 10..13 and 20..21 send
    // 10..21, which is 12 rows. Marks past the end are clipped, so 60 plus 10 rows sends only
    // 60..63.
    const struct {
        std::vector<std::pair<int, int>> marks;  // first row, row count
        std::uint64_t bytes;
    } cases[] = {
        {{{10, 4}}, 16 * 4},
        {{{10, 4}, {20, 2}}, 16 * 12},  // rows 10..21
        {{{60, 10}}, 16 * 4},           // clipped to the texture
        {{{-5, 3}}, 0},                 // wholly outside: nothing to send
        {{{0, 64}}, 16 * 64},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = GetRenderStats().textureBytesUploaded;
        // Marking only records the rows; the bytes are counted once the next frame has been
        // stepped.
        for (auto [first, count] : c.marks) texture->ApplyRows(first, count);
        ui.app.StepFrames(1);
        EXPECT_EQ(GetRenderStats().textureBytesUploaded - before, c.bytes) << c.marks.front().first;
    }
    const std::uint64_t before = GetRenderStats().textureBytesUploaded;
    texture->ApplyRows(3, 1);
    // The full upload takes in the marked row, so the total is 1024 bytes and not 1040.
    texture->Apply();
    ui.app.StepFrames(1);
    EXPECT_EQ(GetRenderStats().textureBytesUploaded - before, 16u * 64u);
}

}  // namespace

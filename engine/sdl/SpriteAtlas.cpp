/*
 * Packs pictures up to a size limit into one shared texture. Find places a picture on first use
 * and afterwards only maps its UVs; false means no spot was given. A picture's slot counts only
 * while its epoch equals the atlas's, so Empty forgets every placement by taking a new number,
 * without visiting the pictures. BeginFrame, called once a frame, empties an atlas that has been
 * full long enough, and a new GL context generation starts it over.
 */
#include "engine/sdl/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/sdl/GlContext.h"
#include "engine/sdl/GlResources.h"
#include "platform/render.h"
#include "platform/texture.h"

namespace {

// Fillings of every atlas are numbered apart, so a picture's slot can only
// ever match the filling it was placed in.
std::uint64_t NextEpoch() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

Rect AtlasUV(const AtlasBox& box, int size, Rect uv) {
    const float k = 1.0f / static_cast<float>(size);
    const auto w = static_cast<float>(box.width), h = static_cast<float>(box.height);
    return {(static_cast<float>(box.x) + uv.x * w) * k, (static_cast<float>(box.y) + uv.y * h) * k, uv.width * w * k,
            uv.height * h * k};
}

bool WithinPicture(Rect uv) {
    constexpr float kSlack = 1e-6f;
    // Either end may be the larger one, so a mirrored rect passes the same test.
    auto inside = [](float a, float b) { return std::min(a, b) >= -kSlack && std::max(a, b) <= 1.0f + kSlack; };
    return inside(uv.x, uv.xMax()) && inside(uv.y, uv.yMax());
}

bool AtlasMayHold(const Texture2D& picture, int maxSide) {
    return picture.format() == TextureFormat::RGBA32 && picture.filterMode == FilterMode::Bilinear &&
           picture.wrapMode == WrapMode::Clamp && picture.mipChain() == MipChain::None && picture.width() > 0 &&
           picture.height() > 0 && picture.width() <= maxSide && picture.height() <= maxSide;
}

// Copies the picture with a one-texel border that repeats its edges, so bilinear sampling at an
// edge blends as clamping would and not with a neighbour in the atlas. A 2x2 picture becomes 4x4,
// 64 bytes. Width and height must be at least 1, which AtlasMayHold checks.
std::vector<std::uint8_t> Framed(const Texture2D& picture) {
    const int w = picture.width(), h = picture.height();
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4, framedBytes = rowBytes + 8;
    std::vector<std::uint8_t> framed(framedBytes * static_cast<std::size_t>(h + 2));
    const std::uint8_t* from = picture.GetRawTextureData().data();
    for (int row = -1; row <= h; ++row) {
        const std::uint8_t* source = from + static_cast<std::size_t>(std::clamp(row, 0, h - 1)) * rowBytes;
        std::uint8_t* out = framed.data() + static_cast<std::size_t>(row + 1) * framedBytes;
        std::memcpy(out, source, 4);
        std::memcpy(out + 4, source, rowBytes);
        std::memcpy(out + 4 + rowBytes, source + rowBytes - 4, 4);
    }
    return framed;
}

SpriteAtlas::SpriteAtlas() : epoch_(NextEpoch()), generation_(GlContext::Generation()) {}

SpriteAtlas::~SpriteAtlas() { Release(); }

void SpriteAtlas::Release() {
    // A texture of a lost context is never deleted: its name may belong to the new one's.
    if (texture_ && textureGeneration_ == GlContext::Generation()) glDeleteTextures(1, &texture_);
    texture_ = 0;
}

GLuint SpriteAtlas::Texture() {
    if (texture_ && textureGeneration_ == GlContext::Generation()) return texture_;
    glGenTextures(1, &texture_);
    textureGeneration_ = GlContext::Generation();
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps, and GL's default minifying filter would need them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture_;
}

void SpriteAtlas::Empty() {
    shelves_.Clear();
    epoch_ = NextEpoch();
    full_ = false;
    framesSinceFilling_ = 0;
    held_ = 0;
    ++fillings_;
}

bool SpriteAtlas::RenewIfContextLost() {
    if (generation_ == GlContext::Generation()) return false;
    // The texture went with the context, and so did the pictures' own GL
    // copies, where their slots lived.
    generation_ = GlContext::Generation();
    Empty();
    return true;
}

void SpriteAtlas::BeginFrame() {
    ++framesSinceFilling_;
    // Refilling a full atlas waits for a frame start, since Find may have handed out spots during
    // a frame. A renewal has already emptied it, so it is not emptied twice.
    if (!RenewIfContextLost() && full_ && framesSinceFilling_ >= kFramesBetweenFillings) Empty();
}

std::size_t SpriteAtlas::Drop() {
    const std::size_t held = held_;
    Release();
    Empty();
    return held;
}

bool SpriteAtlas::Find(Texture2D& picture, Rect uv, Spot& spot) {
    if (!AtlasMayHold(picture, kMaxSide) || !WithinPicture(uv)) return false;
    RenewIfContextLost();
    AtlasSlot& slot = GlResources::AtlasSlotOf(picture);
    if (slot.changes) return false;
    // Changed since it was placed in this filling: the picture is marked and refused from then on,
    // so one that keeps changing is not uploaded here again and again.
    if (slot.epoch == epoch_ && slot.version != picture.version()) {
        slot.changes = true;
        return false;
    }
    if (slot.epoch != epoch_) {
        if (full_) return false;
        const std::optional<AtlasBox> framed = shelves_.Place(picture.width() + 2, picture.height() + 2);
        if (!framed) {
            // One failed placement closes the atlas to new pictures, even smaller ones, until it
            // is emptied; those already placed are still found.
            full_ = true;
            return false;
        }
        const std::vector<std::uint8_t> texels = Framed(picture);
        glBindTexture(GL_TEXTURE_2D, Texture());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, framed->x, framed->y, framed->width, framed->height, GL_RGBA,
                        GL_UNSIGNED_BYTE, texels.data());
        RenderStats& stats = GetRenderStats();
        ++stats.textureUploads;
        stats.textureBytesUploaded += texels.size();
        slot.epoch = epoch_;
        // The slot leaves the border out: a 30x20 picture takes 32x22, and placed at (0, 0) its
        // box starts at (1, 1).
        slot.box = {framed->x + 1, framed->y + 1, picture.width(), picture.height()};
        slot.version = picture.version();
        ++placements_;
        ++held_;
    }
    spot.texture = Texture();
    spot.uv = AtlasUV(slot.box, kSize, uv);
    return true;
}

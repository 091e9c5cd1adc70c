#include "engine/sdl/SpriteAtlas.h"

#include <algorithm>
#include <cstring>

#include "engine/sdl/GlContext.h"
#include "engine/sdl/GlResources.h"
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
    auto inside = [](float a, float b) { return std::min(a, b) >= -kSlack && std::max(a, b) <= 1.0f + kSlack; };
    return inside(uv.x, uv.xMax()) && inside(uv.y, uv.yMax());
}

bool AtlasMayHold(const Texture2D& picture, int maxSide) {
    return picture.format() == TextureFormat::RGBA32 && picture.filterMode == FilterMode::Bilinear &&
           picture.wrapMode == WrapMode::Clamp && picture.mipChain() == MipChain::None && picture.width() > 0 &&
           picture.height() > 0 && picture.width() <= maxSide && picture.height() <= maxSide;
}

void CopyFramed(const Texture2D& picture, const AtlasBox& box, Texture2D& atlas) {
    const int w = picture.width(), h = picture.height();
    const std::uint8_t* from = picture.GetRawTextureData().data();
    for (int row = -1; row <= h; ++row) {
        const std::uint8_t* source = from + static_cast<std::size_t>(std::clamp(row, 0, h - 1)) * w * 4;
        std::uint8_t* out = atlas.RawPixel(box.x - 1, box.y + row);
        std::memcpy(out, source, 4);
        std::memcpy(out + 4, source, static_cast<std::size_t>(w) * 4);
        std::memcpy(out + 4 + static_cast<std::size_t>(w) * 4, source + static_cast<std::size_t>(w - 1) * 4, 4);
    }
    atlas.ApplyRows(box.y - 1, h + 2);
}

SpriteAtlas::SpriteAtlas() : epoch_(NextEpoch()), generation_(GlContext::Generation()) {}

SpriteAtlas::~SpriteAtlas() = default;

void SpriteAtlas::Empty() {
    shelves_.Clear();
    epoch_ = NextEpoch();
    full_ = false;
    framesSinceFilling_ = 0;
    held_ = 0;
    ++fillings_;
}

void SpriteAtlas::BeginFrame() {
    ++framesSinceFilling_;
    if (generation_ != GlContext::Generation()) {
        // The pictures' own GL copies, where their slots lived, are gone too.
        generation_ = GlContext::Generation();
        Empty();
    } else if (full_ && framesSinceFilling_ >= kFramesBetweenFillings) {
        Empty();
    }
}

std::size_t SpriteAtlas::Drop() {
    const std::size_t held = held_;
    pixels_.reset();
    Empty();
    return held;
}

bool SpriteAtlas::Find(Texture2D& picture, Rect uv, Spot& spot) {
    if (!AtlasMayHold(picture, kMaxSide) || !WithinPicture(uv) || &picture == pixels_.get()) return false;
    AtlasSlot& slot = GlResources::AtlasSlotOf(picture);
    if (slot.changes) return false;
    if (slot.epoch == epoch_ && slot.version != picture.version()) {
        slot.changes = true;
        return false;
    }
    if (slot.epoch != epoch_) {
        if (full_) return false;
        const std::optional<AtlasBox> framed = shelves_.Place(picture.width() + 2, picture.height() + 2);
        if (!framed) {
            full_ = true;
            return false;
        }
        if (!pixels_) pixels_ = std::make_shared<Texture2D>(kSize, kSize, TextureFormat::RGBA32);
        slot.epoch = epoch_;
        slot.box = {framed->x + 1, framed->y + 1, picture.width(), picture.height()};
        slot.version = picture.version();
        CopyFramed(picture, slot.box, *pixels_);
        ++placements_;
        ++held_;
    }
    spot.texture = GlResources::Texture(*pixels_);
    spot.uv = AtlasUV(slot.box, kSize, uv);
    return true;
}

/*
 * Reads raw texels to tell whether a picture, or the part of it a quad samples, is opaque or of
 * one colour. AnalyseTexture scans the whole pixel buffer, while the two region tests share
 * EveryTexelIn, which visits just the texels bilinear sampling can touch. Both ways stop as soon
 * as the answer is settled, and a texture that cannot be judged gets the answer that claims
 * nothing.
 */
#include "engine/sdl/TextureTraits.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

#include "platform/texture.h"

namespace {

constexpr float kByte = 1.0f / 255.0f;

std::size_t BytesPerTexel(TextureFormat format) {
    switch (format) {
        case TextureFormat::Alpha8: return 1;
        case TextureFormat::RGB24: return 3;
        case TextureFormat::RGBA32: return 4;
    }
    return 4;
}

// The texel as the quad shaders read it.
Color TexelColor(TextureFormat format, const std::uint8_t* p) {
    switch (format) {
        case TextureFormat::Alpha8: return {1, 1, 1, p[0] * kByte};
        case TextureFormat::RGB24: return {p[0] * kByte, p[1] * kByte, p[2] * kByte, 1};
        case TextureFormat::RGBA32: return {p[0] * kByte, p[1] * kByte, p[2] * kByte, p[3] * kByte};
    }
    return {1, 1, 1, 1};
}

// The first and last texel a bilinear fetch can touch for coordinates in
// [lo, hi] over `size` texels, clamped to the edge.
std::pair<int, int> TexelSpan(float lo, float hi, int size) {
    // Texel centres lie half a texel in, so taking off 0.5 and rounding down gives the lower of
    // the two texels a fetch blends; the upper is one further. Over 8 texels, 0.25 to 0.75 gives
    // 1.5 and 5.5, so texels 1 to 6. Taking min and max first lets a mirrored rectangle work too.
    const float a = std::min(lo, hi) * static_cast<float>(size) - 0.5f;
    const float b = std::max(lo, hi) * static_cast<float>(size) - 0.5f;
    const int first = static_cast<int>(std::floor(a)), last = static_cast<int>(std::floor(b)) + 1;
    return {std::clamp(first, 0, size - 1), std::clamp(last, 0, size - 1)};
}

}  // namespace

namespace {

// Calls `each` with every texel a bilinear fetch can read while drawing `uv`
// (edges clamped), while it returns true; false for a texture that repeats,
// coordinates that are not numbers, pixels missing, or an `each` that said no.
template <class Each>
bool EveryTexelIn(const Texture2D& texture, Rect uv, Each&& each) {
    if (texture.wrapMode == WrapMode::Repeat || texture.width() <= 0 || texture.height() <= 0) return false;
    // TexelSpan casts these to int, which is undefined for NaN or infinity.
    if (!std::isfinite(uv.x) || !std::isfinite(uv.y) || !std::isfinite(uv.width) || !std::isfinite(uv.height))
        return false;
    const auto& pixels = texture.GetRawTextureData();
    const std::size_t size = BytesPerTexel(texture.format());
    const auto w = static_cast<std::size_t>(texture.width());
    // The loop below indexes without checks, so the buffer must hold every row before it starts.
    if (pixels.size() < w * static_cast<std::size_t>(texture.height()) * size) return false;
    const auto [x0, x1] = TexelSpan(uv.x, uv.xMax(), texture.width());
    const auto [y0, y1] = TexelSpan(uv.y, uv.yMax(), texture.height());
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!each(pixels.data() + (static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * size))
                return false;
    return true;
}

}  // namespace

bool RegionIsUniform(const Texture2D& texture, Rect uv, Color& texel) {
    const std::size_t size = BytesPerTexel(texture.format());
    const std::uint8_t* first = nullptr;
    const bool uniform = EveryTexelIn(texture, uv, [&](const std::uint8_t* t) {
        // The first texel visited becomes the reference and is compared with itself, which passes.
        if (!first) first = t;
        return std::memcmp(first, t, size) == 0;
    });
    // The caller's texel is written only on success and otherwise keeps its value.
    if (uniform && first) texel = TexelColor(texture.format(), first);
    return uniform && first;
}

bool RegionIsOpaque(const Texture2D& texture, Rect uv) {
    const std::size_t size = BytesPerTexel(texture.format());
    const bool rgb = texture.format() == TextureFormat::RGB24;
    // Alpha is the last byte both in the one-byte and in the four-byte format; RGB24 has none and
    // counts as opaque.
    return EveryTexelIn(texture, uv, [&](const std::uint8_t* t) { return rgb || t[size - 1] == 255; });
}

TextureTraits AnalyseTexture(const Texture2D& texture) {
    TextureTraits traits;
    const auto& pixels = texture.GetRawTextureData();
    const std::size_t size = BytesPerTexel(texture.format());
    // Without one whole texel the defaults stand: neither opaque nor uniform.
    if (pixels.size() < size) return traits;
    const std::uint8_t* first = pixels.data();
    traits.opaque = true;
    traits.uniform = true;
    for (std::size_t i = 0; i + size <= pixels.size(); i += size) {
        if (traits.uniform && std::memcmp(first, pixels.data() + i, size) != 0) traits.uniform = false;
        if (texture.format() != TextureFormat::RGB24 && pixels[i + size - 1] != 255) traits.opaque = false;
        if (!traits.uniform && !traits.opaque) break;
    }
    // Filled in even when the texels differ, so it stands for the whole texture only while uniform
    // is true.
    traits.texel = TexelColor(texture.format(), first);
    return traits;
}

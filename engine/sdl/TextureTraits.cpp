#include "engine/sdl/TextureTraits.h"

#include <cstddef>
#include <cstring>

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

}  // namespace

TextureTraits AnalyseTexture(const Texture2D& texture) {
    TextureTraits traits;
    const auto& pixels = texture.GetRawTextureData();
    const std::size_t size = BytesPerTexel(texture.format());
    if (pixels.size() < size) return traits;
    const std::uint8_t* first = pixels.data();
    traits.opaque = true;
    traits.uniform = true;
    for (std::size_t i = 0; i + size <= pixels.size(); i += size) {
        if (traits.uniform && std::memcmp(first, pixels.data() + i, size) != 0) traits.uniform = false;
        if (texture.format() != TextureFormat::RGB24 && pixels[i + size - 1] != 255) traits.opaque = false;
        if (!traits.uniform && !traits.opaque) break;
    }
    switch (texture.format()) {
        case TextureFormat::Alpha8: traits.texel = {1, 1, 1, first[0] * kByte}; break;
        case TextureFormat::RGB24: traits.texel = {first[0] * kByte, first[1] * kByte, first[2] * kByte, 1}; break;
        case TextureFormat::RGBA32:
            traits.texel = {first[0] * kByte, first[1] * kByte, first[2] * kByte, first[3] * kByte};
            break;
    }
    return traits;
}

/*
 * Supplies the wood grain texture for a species, recolouring one shared picture by brightness. For
 * loads the picture, tints it when the species has grain colours and remembers the result by
 * species ID; Swatch wraps that same texture in a sprite, so shop and log share it.
 */
#include "scenes/WoodGrain.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

constexpr const char* kGrainPicture = "sprites/lathe/wood_grain.png";

float Luminance(const std::uint8_t* p) { return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]; }

// The picture's texels, each placed between the dark and light colours by
// where its luminance falls between the picture's darkest and lightest.
std::shared_ptr<Texture2D> Tinted(const Texture2D& base, const std::array<WoodSpecies::Rgb, 2>& grain) {
    auto out = std::make_shared<Texture2D>(base.width(), base.height(), TextureFormat::RGBA32);
    std::vector<std::uint8_t> pixels = base.GetRawTextureData();
    // The loops step four bytes per texel, so any other layout is refused with null and For falls
    // back to the untinted picture.
    if (base.format() != TextureFormat::RGBA32 || pixels.size() != std::size_t(base.width()) * base.height() * 4)
        return nullptr;
    float low = 255.0f, high = 0.0f;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        low = std::min(low, Luminance(&pixels[i]));
        high = std::max(high, Luminance(&pixels[i]));
    }
    // At least 1, so a picture of a single brightness avoids a division by zero and turns wholly
    // to the dark colour.
    const float span = std::max(1.0f, high - low);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const float t = (Luminance(&pixels[i]) - low) / span;
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<std::uint8_t>(grain[0][c] + t * (float(grain[1][c]) - float(grain[0][c])) + 0.5f);
    }
    out->LoadRawTextureData(pixels.data(), pixels.size());
    out->filterMode = base.filterMode;
    out->name = base.name + " (tinted)";
    out->Apply();
    return out;
}

}  // namespace

namespace WoodGrain {

std::shared_ptr<Texture2D> For(const WoodSpecies* wood) {
    auto base = Resources::LoadTexture(kGrainPicture);
    if (!base) return nullptr;
    std::shared_ptr<Texture2D> grain = base;
    if (wood && wood->Grain) {
        // Weak pointers let an unused texture be freed; lock then gives null and it is tinted
        // again.
        static std::map<std::string, std::weak_ptr<Texture2D>> cache;
        grain = cache[wood->ID].lock();
        if (!grain) {
            grain = Tinted(*base, *wood->Grain);
            if (!grain) grain = base;
            cache[wood->ID] = grain;
        }
    }
    grain->wrapMode = WrapMode::Repeat;
    return grain;
}

std::shared_ptr<Sprite> Swatch(const WoodSpecies& wood) {
    auto grain = For(&wood);
    if (!grain) return nullptr;
    return Sprite::FromTexture(grain);
}

}  // namespace WoodGrain

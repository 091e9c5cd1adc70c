/*
 * Loads textures by asset path and shares each through a cache, so repeated requests get the same
 * object. A path that is refused or fails to load is logged and answered with a placeholder, so
 * LoadTexture still returns a texture. The placeholder is cached too, which keeps the error from
 * repeating while its entry stays.
 */
#include <map>
#include <set>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/storage.h"
#include "platform/texture.h"

namespace {

// Textures by asset path, and the placeholders made for missing ones.
struct TextureCache {
    std::map<std::string, std::shared_ptr<Texture2D>> byPath;
    std::set<const Texture2D*> placeholders;
};

TextureCache& Cache() { return Application::RunState<TextureCache>(); }

std::shared_ptr<Texture2D> MakePlaceholder(const std::string& name) {
    // Magenta and black checks: impossible to miss on screen.
    auto texture = std::make_shared<Texture2D>(8, 8, TextureFormat::RGBA32);
    // Integer halving makes each check 2 by 2 pixels: (2, 0) gives 1 and is magenta, (2, 2) gives
    // 2 and is black.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture->SetPixel(x, y, ((x / 2 + y / 2) % 2) ? Color{1, 0, 1, 1} : Color{0, 0, 0, 1});
    texture->name = "missing:" + name;
    texture->Apply();
    // The set holds a bare address, so being listed here does not keep the texture alive.
    Cache().placeholders.insert(texture.get());
    return texture;
}

}  // namespace

namespace Resources {

std::shared_ptr<Texture2D> LoadTexture(const std::string& relativePath) {
    auto& cache = Cache().byPath;
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
    std::shared_ptr<Texture2D> texture;
    if (relativePath.find("..") != std::string::npos) {
        Debug::LogError("Asset path " + relativePath + " leaves the asset folder; using a placeholder");
        texture = MakePlaceholder(relativePath);
    } else if (auto loaded = Texture2D::LoadPNG(Storage::AssetPath(relativePath))) {
        texture = loaded.value();
        texture->name = relativePath;
    } else {
        Debug::LogError("Missing asset: " + loaded.error() + "; using a placeholder");
        texture = MakePlaceholder(relativePath);
    }
    cache[relativePath] = texture;
    return texture;
}

std::shared_ptr<Sprite> LoadSprite(const std::string& relativePath, float pixelsPerUnit, Vector4 border) {
    auto sprite = Sprite::FromTexture(LoadTexture(relativePath), pixelsPerUnit, border);
    sprite->name = relativePath;
    return sprite;
}

bool IsPlaceholder(const std::shared_ptr<Texture2D>& texture) {
    return texture && Cache().placeholders.count(texture.get()) > 0;
}

void ClearCache() { Cache().byPath.clear(); }

std::size_t DropUnused() {
    TextureCache& cache = Cache();
    return std::erase_if(cache.byPath, [&](const auto& entry) {
        // A count of 1 means the cache holds the only reference; a texture still used elsewhere
        // stays, so later loads go on sharing it.
        if (entry.second.use_count() != 1) return false;
        // The address has to leave the set before the entry frees the texture, or a new texture at
        // the same address would pass for a placeholder.
        cache.placeholders.erase(entry.second.get());
        return true;
    });
}

}  // namespace Resources

/*
 * Checks a picture path in steps, its form, then the file, then the loaded picture; the first
 * failure sets the problem text and returns null.
 */
#include "data/AssetSprite.h"

#include "platform/storage.h"

namespace AssetSprite {

std::shared_ptr<Sprite> Load(const std::string& relativePath, std::string& problem) {
    if (relativePath.empty()) {
        problem = "the picture path is empty";
        return nullptr;
    }
    if (relativePath.find("..") != std::string::npos || relativePath.front() == '/') {
        problem = "the picture " + relativePath + " lies outside the asset folder";
        return nullptr;
    }
    if (!Storage::FileExists(Storage::AssetPath(relativePath))) {
        problem = "there is no picture " + Storage::AssetPath(relativePath);
        return nullptr;
    }
    std::shared_ptr<Sprite> sprite = Resources::LoadSprite(relativePath);
    // An existing file can still fail to decode; the placeholder that marks this becomes null
    // here.
    if (Resources::IsPlaceholder(sprite->texture())) {
        problem = "the picture " + relativePath + " cannot be read";
        return nullptr;
    }
    return sprite;
}

}  // namespace AssetSprite

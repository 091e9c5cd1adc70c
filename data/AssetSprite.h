#pragma once
// Sprites named by the data files, by path relative to the asset folder.

#include <memory>
#include <string>

#include "platform/texture.h"

namespace AssetSprite {
// The sprite at `relativePath`, or null with `problem` set when the path
// leaves the asset folder or no such picture exists (no placeholder: a
// missing target picture must not turn into a magenta target).
std::shared_ptr<Sprite> Load(const std::string& relativePath, std::string& problem);
}  // namespace AssetSprite

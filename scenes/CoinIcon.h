#pragma once
// The one coin picture of the game: the coin labels of the game scene, the
// main menu and the shop, the prices of the shop and the buy popup, and the
// coins the complete panel's burst flies all show it.

#include <memory>

#include "platform/texture.h"
#include "platform/ui.h"

namespace CoinIcon {
inline constexpr const char* kSpritePath = "sprites/ui/coin.png";
std::shared_ptr<Sprite> CoinSprite();
// The coin as an image on `go`, kept to its round shape; it takes no taps.
Image* AddTo(GameObject* go);
}  // namespace CoinIcon

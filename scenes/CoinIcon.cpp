/*
 * Loads the coin picture from one path for both functions, so every caller shows the same sprite.
 */
#include "scenes/CoinIcon.h"

#include "scenes/UiKit.h"

namespace CoinIcon {

std::shared_ptr<Sprite> CoinSprite() { return Resources::LoadSprite(kSpritePath); }

Image* AddTo(GameObject* go) {
    Image* image = UiKit::AddImage(go, CoinSprite(), Color::White(), false);
    image->preserveAspect = true;
    return image;
}

}  // namespace CoinIcon

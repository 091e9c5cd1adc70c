/*
 * Replaces whatever the container holds with one button per paint colour, once, at start. Each
 * pass clones the template, samples one pixel of the lookup texture and gives that colour to the
 * button; a colour past the free ones also gets an offer built on the spot, carrying its swatch,
 * price and key.
 */
#include "menus/PaintColorsSetup.h"

#include <string>
#include <vector>

#include "data/ToolData.h"
#include "menus/ColorToolButton.h"
#include "platform/log.h"

// A width of 256 with 10 colours gives bands of 25, so index 9 reads column 225 and the last 6
// columns go unused. With more colours than columns the band is 0 and every index reads column 0.
int PaintColorsSetup::SampleColumn(int width, int count, int index) { return count > 0 ? index * (width / count) : 0; }

namespace {

// A small square of the colour, the picture of its offer.
std::shared_ptr<Sprite> Swatch(Color color) {
    auto texture = std::make_shared<Texture2D>(8, 8, TextureFormat::RGBA32);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) texture->SetPixel(x, y, {color.r, color.g, color.b, 1.0f});
    texture->Apply();
    return Sprite::FromTexture(texture);
}

}  // namespace

std::shared_ptr<ToolData> PaintColorsSetup::ColorForSale(Color color, int index) const {
    auto offer = std::make_shared<ToolData>();
    // The key follows the position, not the colour: reordering the bands would move earlier
    // purchases to other colours.
    offer->ID = kBoughtPrefix + std::to_string(index + 1);
    offer->ToolSprite = Swatch(color);
    offer->Locked = true;
    // With 3 free colours, a first price of 100 and a step of 50, index 3 costs 100 and index 5
    // costs 200.
    offer->CoinPrice = _FirstColorPrice + (index - _FreeColors) * _ColorPriceStep;
    return offer;
}

void PaintColorsSetup::Start() {
    Transform* container = _ColorButtonContainer.Get();
    if (!container) {
        Debug::LogError(name() + ": no colour button container; no colours are shown");
        return;
    }
    const std::vector<Transform*> old = container->children();
    for (Transform* child : old) Object::Destroy(child->gameObject());
    const Texture2D* lookup = _ColorLookupTexutre.get();
    if (!lookup) {
        Debug::LogError(name() + ": the colour lookup texture is missing; no colours are shown");
        return;
    }
    const int row = SampleRow(lookup->height());
    for (int i = 0; i < _NumberOfColors; ++i) {
        GameObject* copy = Instantiate(_ColorToolButtonTemplate, container);
        ColorToolButton* button = copy ? copy->GetComponent<ColorToolButton>() : nullptr;
        // Gives up on the whole row, since the remaining colours would use the same template.
        if (!button) {
            Debug::LogError(name() + ": the colour button template makes no ColorToolButton");
            if (copy) Object::Destroy(copy);
            return;
        }
        copy->SetName("Color" + std::to_string(i));
        const Color color = lookup->GetPixel(SampleColumn(lookup->width(), _NumberOfColors, i), row);
        button->SetColorData(color);
        if (_FreeColors >= 0 && i >= _FreeColors) button->SetData(ColorForSale(color, i));
    }
}

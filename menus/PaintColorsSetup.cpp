/*
 * Replaces the container's children with one button per colour read from the lookup texture. The
 * old children go before the texture is checked, so a missing texture leaves the row empty, while
 * a missing container leaves everything as it was.
 */
#include "menus/PaintColorsSetup.h"

#include <string>
#include <vector>

#include "menus/ColorToolButton.h"
#include "platform/log.h"

// With width 256 and 10 colours a band is 25 wide, so index 9 reads column 225. A width below the
// count gives bands of 0, and every index then reads column 0.
int PaintColorsSetup::SampleColumn(int width, int count, int index) { return count > 0 ? index * (width / count) : 0; }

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
        if (!button) {
            Debug::LogError(name() + ": the colour button template makes no ColorToolButton");
            if (copy) Object::Destroy(copy);
            return;
        }
        copy->SetName("Color" + std::to_string(i));
        button->SetColorData(lookup->GetPixel(SampleColumn(lookup->width(), _NumberOfColors, i), row));
    }
}

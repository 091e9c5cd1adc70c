/*
 * Builds a popup from the outside in: a dimmed layer, its safe area, then the shadow and the card.
 * AddCard finds the safe area by name through ControlsOf, so the layer must come from
 * AddScreenLayer.
 */
#include "scenes/PopupCard.h"

#include "scenes/ScreenFit.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace PopupCard {

namespace {
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};
}

GameObject* AddScreenLayer(Transform* canvas, const std::string& name, Color dim) {
    GameObject* go = UI::CreateUIObject(name, canvas);
    RectOf(go)->StretchToParent();
    AddImage(go, nullptr, dim, true);
    ScreenFit::AddSafeArea(go->transform());
    return go;
}

Transform* ControlsOf(GameObject* layer) { return layer->transform()->Find("SafeArea"); }

GameObject* AddCard(GameObject* layer, Vector2 size) {
    Transform* controls = ControlsOf(layer);
    GameObject* shadow = UI::CreateUIObject("Shadow", controls);
    // Being 12 larger and 10 lower, the shadow shows 6 units at each side and 16 below the card.
    RectOf(shadow)->AnchorAt({0.5f, 0.5f}, {0, -10}, {size.x + 12, size.y + 12});
    AddImage(shadow, PanelSprite(), kShadow, false);
    GameObject* panel = UI::CreateUIObject("Panel", controls);
    RectOf(panel)->AnchorAt({0.5f, 0.5f}, {0, 0}, size);
    AddImage(panel, PanelSprite(), kPanel, true);
    return panel;
}

}  // namespace PopupCard

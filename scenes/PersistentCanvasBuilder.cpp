#include "scenes/PersistentCanvasBuilder.h"

#include <string>

#include "framework/InfoBox.h"
#include "framework/PersistentCanvas.h"
#include "platform/texture.h"
#include "platform/ui.h"

namespace {

// Over every scene's canvas (those use order 0).
constexpr int kSortingOrder = 100;

constexpr Color kBackdrop{0.04f, 0.03f, 0.02f, 0.62f};
constexpr Color kPanel{0.98f, 0.95f, 0.89f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kInk{0.29f, 0.19f, 0.12f, 1.0f};
constexpr Color kAccent{0.95f, 0.60f, 0.19f, 1.0f};

RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// The rounded pictures are nine-sliced, so their corners keep their radius at any size.
std::shared_ptr<Sprite> PanelSprite() { return Resources::LoadSprite("sprites/ui/panel.png", 100.0f, {28, 28, 28, 28}); }
std::shared_ptr<Sprite> ButtonSprite() { return Resources::LoadSprite("sprites/ui/button.png", 100.0f, {24, 24, 24, 24}); }

Image* AddImage(GameObject* go, std::shared_ptr<Sprite> sprite, Color color, bool takesTaps) {
    auto* image = go->AddComponent<Image>();
    image->sprite = std::move(sprite);
    if (image->sprite && image->sprite->border().x > 0) image->type = Image::Type::Sliced;
    image->color = color;
    image->raycastTarget = takesTaps;
    return image;
}

Text* AddText(Transform* parent, const std::string& name, const std::string& text, int size, Color color,
              FontStyle style = FontStyle::Normal) {
    GameObject* go = UI::CreateUIObject(name, parent);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = size;
    label->fontStyle = style;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

// A full-screen layer that dims what is behind it and takes every tap
// aimed at it, so nothing under a popup or the overlay reacts.
GameObject* AddScreenLayer(Transform* canvas, const std::string& name, Color dim) {
    GameObject* go = UI::CreateUIObject(name, canvas);
    RectOf(go)->StretchToParent();
    AddImage(go, nullptr, dim, true);
    return go;
}

// A rounded card with a soft shadow under it, centred in its layer.
GameObject* AddCard(Transform* layer, Vector2 size) {
    GameObject* shadow = UI::CreateUIObject("Shadow", layer);
    RectOf(shadow)->AnchorAt({0.5f, 0.5f}, {0, -10}, {size.x + 12, size.y + 12});
    AddImage(shadow, PanelSprite(), kShadow, false);
    GameObject* panel = UI::CreateUIObject("Panel", layer);
    RectOf(panel)->AnchorAt({0.5f, 0.5f}, {0, 0}, size);
    AddImage(panel, PanelSprite(), kPanel, true);
    return panel;
}

Button* AddTextButton(Transform* parent, const std::string& name, const std::string& label, Vector2 anchor,
                      Vector2 position, Vector2 size) {
    GameObject* go = UI::CreateUIObject(name, parent);
    RectOf(go)->AnchorAt(anchor, position, size);
    AddImage(go, ButtonSprite(), kAccent, true);
    auto* button = go->AddComponent<Button>();
    Text* text = AddText(go->transform(), "Label", label, 56, Color::White(), FontStyle::Bold);
    RectOf(text->gameObject())->StretchToParent();
    return button;
}

void BuildInfoBox(Transform* canvas) {
    GameObject* layer = AddScreenLayer(canvas, "InfoBox", kBackdrop);
    auto* box = layer->AddComponent<InfoBox>();
    GameObject* panel = AddCard(layer->transform(), {860, 520});
    box->infoText = AddText(panel->transform(), "Message", "", 54, kInk);
    RectOf(box->infoText->gameObject())->StretchToParent(60, 200, 60, 60);
    box->infoText->resizeTextForBestFit = true;
    box->infoText->resizeTextMinSize = 30;
    box->infoText->resizeTextMaxSize = 54;
    Button* ok = AddTextButton(panel->transform(), "OkButton", "OK", {0.5f, 0.0f}, {0, 60}, {360, 120});
    ok->onClick.Subscribe([box] { box->HidePopup(); });
    layer->SetActive(false);
}

}  // namespace

GameObject* BuildPersistentCanvas() {
    GameObject* canvas = UI::CreateCanvas("PersistentCanvas", {1080, 1920}, 0.5f);
    canvas->GetComponent<Canvas>()->sortingOrder = kSortingOrder;
    canvas->AddComponent<PersistentCanvas>();
    // Later siblings draw on top: the message popup over the others.
    BuildInfoBox(canvas->transform());
    return canvas;
}

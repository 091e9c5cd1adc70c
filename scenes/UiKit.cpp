/*
 * Assembles interface pieces as child objects: each builder creates one under the parent, then
 * adds its components. The button builders put the plate that takes taps on the button's own
 * object, and lay over it a label or icon that ignores them, so a tap on the picture still reaches
 * the button.
 */
#include "scenes/UiKit.h"

#include "localization/LocalizationComponent.h"

namespace UiKit {

std::shared_ptr<Sprite> PanelSprite() { return Resources::LoadSprite("sprites/ui/panel.png", 100.0f, {28, 28, 28, 28}); }
std::shared_ptr<Sprite> ButtonSprite() { return Resources::LoadSprite("sprites/ui/button.png", 100.0f, {24, 24, 24, 24}); }

Image* AddImage(GameObject* go, std::shared_ptr<Sprite> sprite, Color color, bool takesTaps) {
    auto* image = go->AddComponent<Image>();
    image->sprite = std::move(sprite);
    // The border's x alone decides: the 28 of PanelSprite or the 24 of ButtonSprite selects
    // slicing. A null sprite leaves the type as it was.
    if (image->sprite && image->sprite->border().x > 0) image->type = Image::Type::Sliced;
    image->color = color;
    image->raycastTarget = takesTaps;
    return image;
}

// A Fixed label with empty text gets no LocalizationComponent, so a label whose keys are set later
// must be Written.
Text* AddText(Transform* parent, const std::string& name, const std::string& text, int size, Color color,
              FontStyle style, TextKind kind) {
    GameObject* go = UI::CreateUIObject(name, parent);
    auto* label = go->AddComponent<Text>();
    label->SetText(text);
    label->fontSize = size;
    label->fontStyle = style;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    // Inside a build the component first refreshes when the build is done,
    // so it saves the size and font the builder gave the label in the end.
    if (kind == TextKind::Written || (kind == TextKind::Fixed && !text.empty()))
        go->AddComponent<LocalizationComponent>();
    return label;
}

Button* AddTextButton(Transform* parent, const std::string& name, const std::string& label, Vector2 anchor,
                      Vector2 position, Vector2 size, TextKind kind) {
    GameObject* go = UI::CreateUIObject(name, parent);
    RectOf(go)->AnchorAt(anchor, position, size);
    AddImage(go, ButtonSprite(), kAccent, true);
    auto* button = go->AddComponent<Button>();
    Text* text = AddText(go->transform(), "Label", label, 56, Color::White(), FontStyle::Bold, kind);
    RectOf(text->gameObject())->StretchToParent();
    return button;
}

Button* AddIconButton(Transform* parent, const std::string& name, const std::string& icon, Color plate,
                      Vector2 anchor, Vector2 position, float size) {
    GameObject* go = UI::CreateUIObject(name, parent);
    RectOf(go)->AnchorAt(anchor, position, {size, size});
    AddImage(go, ButtonSprite(), plate, true);
    auto* button = go->AddComponent<Button>();
    GameObject* picture = UI::CreateUIObject("Icon", go->transform());
    // Insets of 18 percent on each side leave the icon 64 percent of the plate: 64 units at a size
    // of 100.
    RectOf(picture)->StretchToParent(size * 0.18f, size * 0.18f, size * 0.18f, size * 0.18f);
    Image* image = AddImage(picture, Resources::LoadSprite("sprites/ui/" + icon + ".png"), Color::White(), false);
    image->preserveAspect = true;
    return button;
}

}  // namespace UiKit

#pragma once
// Small builders for the look the shared screens and their controls have in
// common: rounded nine-sliced panels and buttons, labels, icon buttons.

#include <memory>
#include <string>

#include "platform/texture.h"
#include "platform/ui.h"

namespace UiKit {

// The palette of the shared screens.
inline constexpr Color kPanel{0.98f, 0.95f, 0.89f, 1.0f};
inline constexpr Color kInk{0.29f, 0.19f, 0.12f, 1.0f};
inline constexpr Color kAccent{0.95f, 0.60f, 0.19f, 1.0f};
inline constexpr Color kPale{0.96f, 0.90f, 0.80f, 1.0f};
// The plate behind an icon over the game: dark, so a white icon reads on wood.
inline constexpr Color kIconPlate{0.18f, 0.16f, 0.14f, 0.85f};

inline RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// Rounded pictures, nine-sliced so their corners keep their radius at any size.
std::shared_ptr<Sprite> PanelSprite();
std::shared_ptr<Sprite> ButtonSprite();

// An image on `go`; a sprite with borders is drawn sliced. `takesTaps`:
// whether the hit test sees it.
Image* AddImage(GameObject* go, std::shared_ptr<Sprite> sprite, Color color, bool takesTaps);
// Whether a label is shown in the player's language (it then carries a
// LocalizationComponent and its texts are keys of assets/localization.json).
enum class TextKind {
    Fixed,     // its text, when it has one, is a key of the text table
    Written,   // its texts are written by code later, each a key of the table
    Verbatim,  // numbers, names and developer texts: shown as they are
};

// A centred label on a new child that takes no taps.
Text* AddText(Transform* parent, const std::string& name, const std::string& text, int size, Color color,
              FontStyle style = FontStyle::Normal, TextKind kind = TextKind::Fixed);
// A button on a rounded plate with a label filling it.
Button* AddTextButton(Transform* parent, const std::string& name, const std::string& label, Vector2 anchor,
                      Vector2 position, Vector2 size, TextKind kind = TextKind::Fixed);
// A square button on a rounded plate with a white icon (a picture of sprites/ui).
Button* AddIconButton(Transform* parent, const std::string& name, const std::string& icon, Color plate,
                      Vector2 anchor, Vector2 position, float size);

}  // namespace UiKit

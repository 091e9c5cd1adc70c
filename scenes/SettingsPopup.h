#pragma once
// The settings popup on the persistent canvas: a card with the sound row
// (an icon button that swaps its on/off icon), the vibration row (a button
// whose label says "ON" or "OFF"), a close button, and the `Languages`
// container that the language buttons fill.
//
// Tap paths under PersistentCanvas/SettingsPopup/SafeArea/Panel: CloseButton,
// SoundRow/SoundButton, VibrationRow/VibrationButton, Languages.
// The card fits phone screens upright (up to 20:9) and on their side.

#include "platform/ui.h"

class MenuLayout;

namespace SettingsPopup {

// The language buttons' grid inside `Languages`, in canvas units: room for
// eleven buttons, three to a row.
inline constexpr int kLanguageColumns = 3;
inline constexpr int kLanguageRows = 4;
inline constexpr Vector2 kLanguageCell{276, 116};
inline constexpr Vector2 kLanguageSpacing{12, 12};

// Builds the popup (hidden) under `canvas`; `layout` (on the canvas) keeps
// it clear of the bottom banner and sizes the card for the screen's shape.
void Build(Transform* canvas, MenuLayout* layout);

}  // namespace SettingsPopup

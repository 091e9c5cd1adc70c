#pragma once
// The shape the shared popups have in common: a full-screen layer that dims
// what is behind it and takes every tap aimed at it, a rectangle over the
// screen's safe area in it that holds the popup's controls, and a rounded
// card with a soft shadow centred in that.

#include <string>

#include "platform/ui.h"

namespace PopupCard {

inline constexpr Color kBackdrop{0.04f, 0.03f, 0.02f, 0.62f};

// The layer, with its "SafeArea" rectangle.
GameObject* AddScreenLayer(Transform* canvas, const std::string& name, Color dim);
// Where a layer's controls go: its "SafeArea" rectangle.
Transform* ControlsOf(GameObject* layer);
// The card, named "Panel", in the layer's safe area.
GameObject* AddCard(GameObject* layer, Vector2 size);

}  // namespace PopupCard

#pragma once
// The shape the shared popups have in common: a full-screen layer that dims
// what is behind it and takes every tap aimed at it, and a rounded card with
// a soft shadow centred in it.

#include <string>

#include "platform/ui.h"

namespace PopupCard {

inline constexpr Color kBackdrop{0.04f, 0.03f, 0.02f, 0.62f};

GameObject* AddScreenLayer(Transform* canvas, const std::string& name, Color dim);
// The card is named "Panel".
GameObject* AddCard(Transform* layer, Vector2 size);

}  // namespace PopupCard

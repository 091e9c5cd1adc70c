#pragma once
// Every scene canvas is fitted to the device the same way: a scaler that
// picks width or height from the screen's shape, and one rectangle over the
// screen's safe area that holds the controls (backgrounds stay outside it,
// filling the whole screen).

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace ScreenFit {

// The canvas size every screen is authored at, in canvas units.
inline constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

// A canvas at the reference resolution with its scale chosen for the screen.
GameObject* CreateCanvas(const std::string& name);
// A rectangle named "SafeArea" stretched over `parent` (the canvas or a
// full-screen layer of it) that shrinks to the safe area before its first frame.
Transform* AddSafeArea(Transform* parent);

}  // namespace ScreenFit

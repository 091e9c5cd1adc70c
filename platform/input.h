#pragma once
// Input: the primary pointer (mouse or first touch), keys, and the UI event
// system's hit test and taps. Screen positions are in pixels with the origin
// at the bottom-left corner of the window, y up.

#include <functional>
#include <string>
#include <vector>

#include "platform/math.h"

class GameObject;

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow,
};

// "P" -> KeyCode::P, "Space" -> KeyCode::Space; None when unknown.
KeyCode KeyCodeFromName(const std::string& name);
const char* KeyCodeName(KeyCode key);

namespace Input {
// Button 0 is the primary pointer.
bool GetMouseButtonDown(int button = 0);  // pressed during this frame
bool GetMouseButton(int button = 0);      // held at the end of this frame's input
bool GetMouseButtonUp(int button = 0);    // released during this frame
Vector3 MousePosition();                  // z is 0
bool GetKeyDown(KeyCode key);
bool GetKey(KeyCode key);
}  // namespace Input

namespace Screen {
int width();
int height();
// The part of the screen not covered by notches or rounded corners, in pixels.
Rect safeArea();
}  // namespace Screen

// A component that receives taps from the UI event system: a press and a
// release over the same object.
class ITapHandler {
public:
    virtual ~ITapHandler() = default;
    virtual void OnTap() = 0;
    // Whether the control takes taps now (a disabled button does not).
    virtual bool IsInteractable() const { return true; }
};

// A component that takes pointer drags from the UI event system (scroll views).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(Vector2 screen) = 0;
    virtual void OnDrag(Vector2 screen, Vector2 delta) = 0;
    virtual void OnEndDrag(Vector2 screen) = 0;
};

namespace EventSystem {
// The UI toolkit provides the hit test: every UI element under a screen
// point that takes pointer events, topmost first. A test may put another in
// its place; an empty one puts the UI's own back.
using HitTest = std::function<void(Vector2 screen, std::vector<GameObject*>& hits)>;
void SetHitTest(HitTest hitTest);
std::vector<GameObject*> RaycastAll(Vector2 screen);
bool IsPointerOverUI(Vector2 screen);
// Delivers a tap to the first tap handler on the object or its parents, as a
// press and release over it would. Returns false when none takes it.
bool Tap(GameObject* target);
// Pixels a press may travel and still count as a tap rather than a drag.
constexpr float kDragThreshold = 10.0f;
}  // namespace EventSystem

/*
 * Connects input state to game code in two ways. The Input, Screen and EventSystem functions
 * answer queries from the current world, while PointerRouter turns the frame's pointer events into
 * tap and drag calls on UI components. Routing raycasts at the press, takes the topmost hit, and
 * looks from there up through its parents for a handler. The router reads frameEvents, so
 * InputState::BeginFrame must have run first for the frame.
 */
#include <array>
#include <cstring>
#include <vector>

#include "engine/core/PointerRouting.h"
#include "engine/core/World.h"
#include "platform/input.h"

namespace {

// Serves lookups both ways. The array size must match the number of rows: a size too large would
// leave entries with a null name, which KeyCodeFromName cannot compare with a string.
constexpr std::array<std::pair<KeyCode, const char*>, 46> kKeyNames{{
    {KeyCode::A, "A"}, {KeyCode::B, "B"}, {KeyCode::C, "C"}, {KeyCode::D, "D"}, {KeyCode::E, "E"},
    {KeyCode::F, "F"}, {KeyCode::G, "G"}, {KeyCode::H, "H"}, {KeyCode::I, "I"}, {KeyCode::J, "J"},
    {KeyCode::K, "K"}, {KeyCode::L, "L"}, {KeyCode::M, "M"}, {KeyCode::N, "N"}, {KeyCode::O, "O"},
    {KeyCode::P, "P"}, {KeyCode::Q, "Q"}, {KeyCode::R, "R"}, {KeyCode::S, "S"}, {KeyCode::T, "T"},
    {KeyCode::U, "U"}, {KeyCode::V, "V"}, {KeyCode::W, "W"}, {KeyCode::X, "X"}, {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"}, {KeyCode::Alpha0, "0"}, {KeyCode::Alpha1, "1"}, {KeyCode::Alpha2, "2"},
    {KeyCode::Alpha3, "3"}, {KeyCode::Alpha4, "4"}, {KeyCode::Alpha5, "5"}, {KeyCode::Alpha6, "6"},
    {KeyCode::Alpha7, "7"}, {KeyCode::Alpha8, "8"}, {KeyCode::Alpha9, "9"}, {KeyCode::Space, "Space"},
    {KeyCode::Return, "Return"}, {KeyCode::Escape, "Escape"}, {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"}, {KeyCode::LeftArrow, "LeftArrow"}, {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::UpArrow, "UpArrow"}, {KeyCode::DownArrow, "DownArrow"}, {KeyCode::None, "None"},
}};

// Climbs from the object to its root and returns the nearest live, enabled component that
// implements Interface. A press on a label inside a button thus reaches the button, and a drag
// begun on that button can reach a list around it. Callers cast the result back to the interface.
template <class Interface>
Component* FindHandler(GameObject* object) {
    for (GameObject* go = object; go;
         go = go->transform()->parent() ? go->transform()->parent()->gameObject() : nullptr) {
        for (const auto& c : go->Components())
            if (c->IsLive() && c->isActiveAndEnabled())
                if (dynamic_cast<Interface*>(c.get())) return c.get();
    }
    return nullptr;
}

// The topmost element under the point takes the press, or nothing does: what
// lies beneath it (a list behind a popup) gets neither taps nor drags.
Component* TopHandlerAt(Vector2 screen, bool drag) {
    std::vector<GameObject*> hits = EventSystem::RaycastAll(screen);
    if (hits.empty()) return nullptr;
    return drag ? FindHandler<IDragHandler>(hits.front()) : FindHandler<ITapHandler>(hits.front());
}

}  // namespace

KeyCode KeyCodeFromName(const std::string& name) {
    for (const auto& [key, text] : kKeyNames)
        if (name == text) return key;
    // A lone lower-case letter is retried as upper case: 'a' is 97, less 32 gives 65, 'A'. The
    // retry falls outside this range, so it cannot recurse again. Longer names must match the
    // table's case.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return KeyCodeFromName(std::string(1, char(name[0] - 32)));
    return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
    for (const auto& [k, text] : kKeyNames)
        if (k == key) return text;
    return "None";
}

namespace Input {
bool GetMouseButtonDown(int button) { return button == 0 && World::Current().input().pointerDown(); }
bool GetMouseButton(int button) { return button == 0 && World::Current().input().pointerHeld(); }
bool GetMouseButtonUp(int button) { return button == 0 && World::Current().input().pointerUp(); }
Vector3 MousePosition() { return Vector3(World::Current().input().pointerPosition()); }
bool GetKeyDown(KeyCode key) { return World::Current().input().keyDown(key); }
bool GetKey(KeyCode key) { return World::Current().input().keyHeld(key); }
}  // namespace Input

namespace Screen {
int width() { return World::Current().screenWidth(); }
int height() { return World::Current().screenHeight(); }
Rect safeArea() { return World::Current().safeArea(); }
}  // namespace Screen

namespace EventSystem {

void SetHitTest(HitTest hitTest) { World::Current().SetHitTest(std::move(hitTest)); }

// Callers treat the front element as the topmost one, so the installed hit test has to list hits
// from top to bottom.
std::vector<GameObject*> RaycastAll(Vector2 screen) {
    std::vector<GameObject*> hits;
    World::Current().hitTest()(screen, hits);
    return hits;
}

bool IsPointerOverUI(Vector2 screen) { return !RaycastAll(screen).empty(); }

// Calls the handler directly, without a raycast, so a covered element can still be tapped this
// way. A handler that is not interactable ends the attempt; no handler further up is tried.
bool Tap(GameObject* target) {
    if (!target || !target->IsLive() || !target->activeInHierarchy()) return false;
    Component* c = FindHandler<ITapHandler>(target);
    if (!c) return false;
    auto* handler = dynamic_cast<ITapHandler*>(c);
    if (!handler->IsInteractable()) return false;
    handler->OnTap();
    return true;
}

}  // namespace EventSystem

void PointerRouter::Process(World& world) {
    for (const InputState::Event& e : world.input().frameEvents()) {
        switch (e.kind) {
            case InputState::PointerEvent::Down:
                press_ = Press{};
                press_.active = true;
                press_.start = press_.last = e.position;
                // Both handlers are settled at the press, so later movement over other elements
                // does not change who receives the gesture.
                press_.tapHandler = TopHandlerAt(e.position, false);
                press_.dragHandler = TopHandlerAt(e.position, true);
                break;
            case InputState::PointerEvent::Move: {
                if (!press_.active) break;
                Vector2 delta = e.position - press_.last;
                press_.last = e.position;
                if (!press_.dragging && press_.dragHandler &&
                    (e.position - press_.start).Magnitude() > EventSystem::kDragThreshold) {
                    press_.dragging = true;
                    // Once a drag begins, the release can no longer count as a tap.
                    press_.tapHandler.Reset();
                    dynamic_cast<IDragHandler*>(press_.dragHandler.Get())->OnBeginDrag(press_.start);
                    // The first OnDrag covers the whole way from the press. If two moves of 6
                    // pixels in one direction are needed to pass the threshold, it reports 12, so
                    // the dragged content does not lag behind the pointer.
                    delta = e.position - press_.start;
                }
                if (press_.dragging && press_.dragHandler)
                    dynamic_cast<IDragHandler*>(press_.dragHandler.Get())->OnDrag(e.position, delta);
                break;
            }
            case InputState::PointerEvent::Up: {
                if (!press_.active) break;
                if (press_.dragging) {
                    if (press_.dragHandler)
                        dynamic_cast<IDragHandler*>(press_.dragHandler.Get())->OnEndDrag(e.position);
                } else if (Component* handler = press_.tapHandler.Get()) {
                    // A tap counts when the release lands on the control that took the press.
                    if (TopHandlerAt(e.position, false) == handler) {
                        auto* tap = dynamic_cast<ITapHandler*>(handler);
                        if (handler->isActiveAndEnabled() && tap->IsInteractable()) tap->OnTap();
                    }
                }
                // Clearing the press makes further Move and Up events do nothing until the next
                // Down.
                press_ = Press{};
                break;
            }
        }
    }
}

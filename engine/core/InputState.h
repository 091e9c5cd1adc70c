#pragma once
// Input as the frame sees it. Backends (the SDL event pump, the headless
// script) push raw events between frames; BeginFrame turns them into this
// frame's edges: a press and a release within one frame both show, and the
// pointer is then not held.

#include <functional>
#include <set>
#include <vector>

#include "platform/input.h"

class InputState {
public:
    enum class PointerEvent { Down, Move, Up };

    // Screen pixels, origin bottom-left.
    void PushPointer(PointerEvent kind, Vector2 position);
    // Something drawn over the game (a full-screen ad) may take pointer
    // events before the game sees them: an event for which the capture
    // returns true is not queued.
    using PointerCapture = std::function<bool(PointerEvent kind, Vector2 position)>;
    void SetPointerCapture(PointerCapture capture) { capture_ = std::move(capture); }
    void PushKey(KeyCode key, bool down = true);

    // Applies the queued events; called once at the start of every frame.
    void BeginFrame();

    bool pointerDown() const { return pointerDown_; }
    bool pointerHeld() const { return pointerHeld_; }
    bool pointerUp() const { return pointerUp_; }
    Vector2 pointerPosition() const { return pointerPosition_; }
    bool keyDown(KeyCode key) const { return keysDown_.count(key) > 0; }
    bool keyHeld(KeyCode key) const { return keysHeld_.count(key) > 0; }

    // Events of this frame in order, for the UI event system's tap routing.
    struct Event {
        PointerEvent kind;
        Vector2 position;
    };
    const std::vector<Event>& frameEvents() const { return frameEvents_; }

private:
    struct KeyEvent {
        KeyCode key;
        bool down;
    };
    PointerCapture capture_;
    std::vector<Event> queued_;
    std::vector<KeyEvent> queuedKeys_;
    std::vector<Event> frameEvents_;
    bool pointerDown_ = false;
    bool pointerHeld_ = false;
    bool pointerUp_ = false;
    Vector2 pointerPosition_{};
    std::set<KeyCode> keysDown_;
    std::set<KeyCode> keysHeld_;
};

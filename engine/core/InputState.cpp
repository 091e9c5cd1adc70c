/*
 * Queues raw input between frames and has BeginFrame turn it into per-frame edges and held state,
 * leaving the queues empty for the next frame.
 */
#include "engine/core/InputState.h"

void InputState::PushPointer(PointerEvent kind, Vector2 position) {
    if (capture_ && capture_(kind, position)) return;
    queued_.push_back({kind, position});
}

void InputState::PushKey(KeyCode key, bool down) { queuedKeys_.push_back({key, down}); }

void InputState::BeginFrame() {
    pointerDown_ = false;
    pointerUp_ = false;
    keysDown_.clear();
    frameEvents_.clear();
    frameEvents_.swap(queued_);
    for (const Event& e : frameEvents_) {
        pointerPosition_ = e.position;
        if (e.kind == PointerEvent::Down) {
            pointerDown_ = true;
            pointerHeld_ = true;
        } else if (e.kind == PointerEvent::Up) {
            // A release with no press held sets no edge.
            if (pointerHeld_) pointerUp_ = true;
            pointerHeld_ = false;
        }
    }
    for (const KeyEvent& k : queuedKeys_) {
        if (k.down) {
            // A repeated down for a key still held is not a new press, so keyDown stays false.
            if (!keysHeld_.count(k.key)) keysDown_.insert(k.key);
            keysHeld_.insert(k.key);
        } else {
            keysHeld_.erase(k.key);
        }
    }
    queuedKeys_.clear();
}

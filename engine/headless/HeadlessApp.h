#pragma once
// A headless game for tests and tools: a World with the headless backend,
// a fixed frame time, and helpers to press, drag and tap as a player would.

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/headless/HeadlessBackend.h"

class HeadlessApp {
public:
    explicit HeadlessApp(float frameTime = 1.0f / 60.0f, int width = 540, int height = 960);
    ~HeadlessApp();

    World& world() { return *world_; }
    HeadlessBackend& backend() { return *backend_; }
    float frameTime() const { return frameTime_; }

    // Loads a registered scene as the game's first scene.
    bool Boot(const std::string& scene);
    void StepFrames(int frames = 1);
    // Steps frames until at least `seconds` of game time have passed.
    void StepSeconds(float seconds);

    // Pointer positions are screen pixels, origin bottom-left; they take
    // effect in the next frame, as a real event between frames would.
    void PointerDown(Vector2 screen);
    void PointerMove(Vector2 screen);
    void PointerUp(Vector2 screen);
    void PressKey(KeyCode key);
    // A tap on the control at this object path, now.
    bool Tap(const std::string& path);
    // A finger's press and release on the centre of the active UI object at
    // this path, taking effect in the next frame; false when there is none.
    bool PressAt(const std::string& path);

private:
    std::unique_ptr<World> world_;
    std::unique_ptr<HeadlessBackend> backend_;
    float frameTime_;
};

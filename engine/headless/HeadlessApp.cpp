/*
 * Drives a World by hand, one fixed-length frame at a time. Pointer and key calls only queue
 * events in its input state, so a test must step a frame afterwards to see their effect.
 */
#include "engine/headless/HeadlessApp.h"

#include "engine/core/InputScript.h"
#include "platform/input.h"
#include "platform/ui.h"

HeadlessApp::HeadlessApp(float frameTime, int width, int height)
    : world_(std::make_unique<World>()), frameTime_(frameTime) {
    world_->SetScreenSize(width, height);
    backend_ = std::make_unique<HeadlessBackend>(*world_);
}

HeadlessApp::~HeadlessApp() {
    // The backend holds a reference to the World, so it goes first.
    backend_.reset();
    world_.reset();
}

bool HeadlessApp::Boot(const std::string& scene) { return world_->Boot(scene); }

void HeadlessApp::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) world_->RunFrame(frameTime_);
}

void HeadlessApp::StepSeconds(float seconds) {
    // The small slack keeps rounding in the summed time from costing an extra frame; zero seconds
    // runs none.
    double end = world_->time() + seconds - 1e-9;
    while (world_->time() < end) world_->RunFrame(frameTime_);
}

void HeadlessApp::PointerDown(Vector2 screen) { world_->input().PushPointer(InputState::PointerEvent::Down, screen); }
void HeadlessApp::PointerMove(Vector2 screen) { world_->input().PushPointer(InputState::PointerEvent::Move, screen); }
void HeadlessApp::PointerUp(Vector2 screen) { world_->input().PushPointer(InputState::PointerEvent::Up, screen); }

void HeadlessApp::PressKey(KeyCode key) {
    world_->input().PushKey(key, true);
    world_->input().PushKey(key, false);
}

// Skips the input queue, so no frame is needed.
bool HeadlessApp::Tap(const std::string& path) { return EventSystem::Tap(FindObjectByPath(path)); }

bool HeadlessApp::PressAt(const std::string& path) {
    GameObject* go = FindObjectByPath(path);
    if (!go || !go->activeInHierarchy()) return false;
    // The cast is unchecked: the path must name a UI object. A rect at x 100, 40 wide, is pressed
    // at 120.
    const Rect r = static_cast<RectTransform*>(go->transform())->screenRect();
    const Vector2 centre{r.x + r.width / 2, r.y + r.height / 2};
    PointerDown(centre);
    PointerUp(centre);
    return true;
}

/*
 * Turns control lookups into pointer events and steps the frame loop one frame at a time, so that
 * each frame can compete for the longest. The taps and waits add their frames to the caller's
 * LongestFrame, which keeps its maxima from call to call. A load count, raised by the scene-loaded
 * subscription, lets ArriveAt tell a fresh load from a scene that was already active, so the
 * caller reads loads() before the action that starts the load.
 */
#include "bench/window/FlowDriver.h"

#include <algorithm>

#include "engine/core/InputScript.h"
#include "engine/core/World.h"
#include "level/GameSceneManager.h"
#include "level/LevelCompletePanel.h"
#include "platform/scene.h"
#include "platform/ui.h"

void LongestFrame::Add(const FrameFigures& f) {
    frames += f.frames;
    // PerFrameMs averages over f.frames, so this is a true longest frame when f covers a single
    // frame, as it does in this driver's calls. With 2 ms of world, 5 ms of draw and 3 ms of GL, 4
    // ms competes.
    oursMs = std::max(oursMs, f.PerFrameMs(f.worldSeconds + f.drawSeconds - f.rendererGlSeconds));
    wallMs = std::max(wallMs, f.PerFrameMs(f.seconds));
}

FlowDriver::FlowDriver(World& world, FrameLoop& loop) : world_(world), loop_(loop) {
    // The handler captures this, so the subscription must end with the driver.
    token_ = SceneManager::SceneLoaded().Subscribe([this](Scene&, LoadMode) { ++loads_; });
}

FlowDriver::~FlowDriver() { SceneManager::SceneLoaded().Unsubscribe(token_); }

bool FlowDriver::CentreOf(GameObject* control, Vector2& centre) {
    if (!control || !control->activeInHierarchy()) return false;
    auto* rect = dynamic_cast<RectTransform*>(control->transform());
    if (!rect) return false;
    const Rect r = rect->screenRect();
    centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
}

bool FlowDriver::CentreOf(const std::string& path, Vector2& centre) { return CentreOf(FindObjectByPath(path), centre); }

bool FlowDriver::Tap(GameObject* control, LongestFrame& into) {
    Vector2 at;
    if (!CentreOf(control, at)) return false;
    // The point is taken before the press, so the release lands there even if the frame between
    // moves or hides the control.
    world_.input().PushPointer(InputState::PointerEvent::Down, at);
    into.Add(loop_.Run(1));
    world_.input().PushPointer(InputState::PointerEvent::Up, at);
    into.Add(loop_.Run(1));
    return true;
}

bool FlowDriver::Tap(const std::string& path, LongestFrame& into) { return Tap(FindObjectByPath(path), into); }

bool FlowDriver::RunUntil(const std::function<bool()>& done, int limit, LongestFrame& into) {
    for (int i = 0; i < limit && !world_.quitRequested; ++i) {
        if (done()) return true;
        into.Add(loop_.Run(1));
    }
    // A last look, since the final frame may have met the condition after the loop's own check.
    return done();
}

bool FlowDriver::ArriveAt(const std::string& scene, int loadsBefore, int settle, LongestFrame& into) {
    // Ten seconds of game time at most: the splash's own time and an overlay's second fit.
    auto arrived = [&] { return loads_ > loadsBefore && SceneManager::GetActiveScene().name() == scene; };
    if (!RunUntil(arrived, 600, into)) return false;
    for (int i = 0; i < settle; ++i) into.Add(loop_.Run(1));
    // The settling frames may load another scene, so the name is checked again.
    return SceneManager::GetActiveScene().name() == scene;
}

bool FlowDriver::EndLevel(LongestFrame& into) {
    GameSceneManager* manager = GameSceneManager::Instance();
    if (!manager || !manager->_GameOverPanel) return false;
    auto* panel = manager->_GameOverPanel->GetComponent<LevelCompletePanel>();
    if (!panel) return false;
    panel->MatchShare = [] { return 0.95f; };
    for (int i = 0; i < 20 && !manager->IsGameOver(); ++i) {
        manager->Button_Next();
        into.Add(loop_.Run(1));
    }
    // 900 frames are 15 seconds of game time for the button to appear.
    return RunUntil([&] { return panel->_NextLevelButton && panel->_NextLevelButton->activeInHierarchy(); }, 900,
                    into);
}

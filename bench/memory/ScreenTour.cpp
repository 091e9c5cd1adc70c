/*
 * Plays the game through queued pointer events, deciding from the live scene when each step may go
 * ahead. Tap polls until its control can be pressed and Arrive until the active scene has the
 * right name, each stepping one frame at a time within kPatience, while Drag runs for a set number
 * of frames. The public walks are && chains of these calls, so the first failure ends the walk and
 * leaves its reason in problem_. Each step counts on the screen that the one before it left open.
 */
#include "bench/memory/ScreenTour.h"

#include <vector>

#include "data/Constants.h"
#include "engine/adsim/AdSim.h"
#include "engine/core/InputScript.h"
#include "engine/core/World.h"
#include "platform/input.h"
#include "platform/ui.h"

namespace {

// Frames a control may take to show up and be uncovered (a scene load, a popup's pop-in).
constexpr int kPatience = 900;

// The middle of the control at `path` when a press there reaches it.
bool PressPoint(const std::string& path, Vector2& at) {
    // While an ad's overlay is up no control counts as reachable, so Tap keeps waiting.
    if (AdSim::Overlay()) return false;
    GameObject* control = FindObjectByPath(path);
    auto* rect = control && control->activeInHierarchy() ? dynamic_cast<RectTransform*>(control->transform()) : nullptr;
    if (!rect) return false;
    const Rect r = rect->screenRect();
    at = {r.x + r.width / 2, r.y + r.height / 2};
    const std::vector<GameObject*> hits = EventSystem::RaycastAll(at);
    if (hits.empty()) return false;
    // The first hit may be a child of the control, so its parents are climbed too. A hit on
    // something covering the control climbs another branch and ends in false.
    for (Transform* t = hits.front()->transform(); t; t = t->parent())
        if (t->gameObject() == control) return true;
    return false;
}

}  // namespace

// The result is false every time, so callers can record the reason and give up in one return
// statement.
bool ScreenTour::Fail(const std::string& what) {
    problem_ = what + " (in " + SceneManager::GetActiveScene().name() + ")";
    return false;
}

bool ScreenTour::Tap(const std::string& path) {
    Vector2 at;
    // The check comes before the first step, so a control already in reach costs no waiting
    // frames; one that never shows fails after 900.
    for (int waited = 0; !PressPoint(path, at); ++waited) {
        if (waited == kPatience) return Fail("no control to press at " + path);
        step_(1);
    }
    world_.input().PushPointer(InputState::PointerEvent::Down, at);
    world_.input().PushPointer(InputState::PointerEvent::Up, at);
    step_(1);
    return true;
}

bool ScreenTour::Arrive(const std::string& scene) {
    for (int waited = 0; SceneManager::GetActiveScene().name() != scene; ++waited) {
        if (waited == kPatience) return Fail("never reached " + scene);
        step_(1);
    }
    step_(90);  // the loading overlay goes
    return true;
}

void ScreenTour::Drag(Vector2 from, Vector2 to, int frames) {
    world_.input().PushPointer(InputState::PointerEvent::Down, from);
    step_(1);
    for (int i = 1; i <= frames; ++i) {
        // t ends at exactly 1, so the last move lands on the point of release. A 60-frame drag
        // takes 62 steps, counting the press and the release.
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        world_.input().PushPointer(InputState::PointerEvent::Move, from + (to - from) * t);
        step_(1);
    }
    world_.input().PushPointer(InputState::PointerEvent::Up, to);
    step_(1);
}

bool ScreenTour::VisitEveryScreen() {
    const float h = static_cast<float>(world_.screenHeight());
    const float w = static_cast<float>(world_.screenWidth());
    // A lathe stroke below the log and up into it, as in the replays.
    auto stroke = [&] { Drag({w * 0.25f, h * 0.27f}, {w * 0.75f, h * 0.49f}, 60); };
    // Strokes return nothing, so the comma operator supplies the true that keeps the chain going;
    // a stage that didn't respond shows up only when a later Tap times out.
    return Arrive(Constants::Scene_MainMenu) &&
           Tap("Canvas/SafeArea/MainScreen/ShopButton") &&
           // A fresh install has no coins: the tile answers "Not enough coins!".
           Tap("Canvas/SafeArea/ShopScreen/Items/ChiselRound") && Tap("PersistentCanvas/InfoBox/SafeArea/Panel/OkButton") &&
           Tap("Canvas/SafeArea/ShopScreen/BackButton") &&
           Tap("Canvas/SafeArea/MainScreen/SettingsButton") && Tap("PersistentCanvas/SettingsPopup/SafeArea/Panel/CloseButton") &&
           Tap("Canvas/SafeArea/MainScreen/PlayButton") && Arrive(Constants::Scene_LevelSelect) &&
           Tap("Canvas/SafeArea/Levels/Content/Level1") && Arrive(Constants::Scene_Game) &&
           Tap("Canvas/SafeArea/Carve/Tools/Row/ChiselRound") && Tap("Canvas/BuyToolPanel/SafeArea/Panel/CloseButton") &&
           Tap("Canvas/SafeArea/Carve/Tools/Row/ChiselPointed") && (stroke(), true) && Tap("Canvas/SafeArea/Carve/Next") &&
           Tap("Canvas/SafeArea/Smooth/Tools/Row/Smoother") && (stroke(), true) && Tap("Canvas/SafeArea/Smooth/Next") &&
           Tap("Canvas/SafeArea/Polish/Tools/Row/Polisher") && (stroke(), true) && Tap("Canvas/SafeArea/Polish/Next") &&
           Tap("Canvas/SafeArea/Paint/Tools/Row/PaintBrush") && Tap("Canvas/SafeArea/Paint/Colors/Row/Color2") && (stroke(), true) &&
           Tap("Canvas/SafeArea/Paint/Next") && (step_(300), true) &&  // the complete panel counts up and pays
           Tap("Canvas/SafeArea/BackButton") && Arrive(Constants::Scene_LevelSelect) &&
           Tap("Canvas/SafeArea/BackButton") && Arrive(Constants::Scene_MainMenu);
}

bool ScreenTour::ReturnToMenu() {
    // Starts and ends on the main menu, so it can be called again and again.
    return Tap("Canvas/SafeArea/MainScreen/PlayButton") && Arrive(Constants::Scene_LevelSelect) &&
           Tap("Canvas/SafeArea/Levels/Content/Level1") && Arrive(Constants::Scene_Game) && Tap("Canvas/SafeArea/BackButton") &&
           Arrive(Constants::Scene_LevelSelect) && Tap("Canvas/SafeArea/BackButton") && Arrive(Constants::Scene_MainMenu);
}

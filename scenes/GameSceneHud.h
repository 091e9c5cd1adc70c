#pragma once
// The game scene's own controls around the lathe, bound to its manager:
// back in the top-left corner, the level number at the top, the coin count
// under back, settings and restart in the top-right corner, and the hidden
// game-over panel the level-complete panel runs on. On the screen's side
// `layout` shows the corner controls larger.

class GameSceneManager;
class MenuLayout;
class Transform;

namespace GameSceneHud {
// Adds the controls to the game scene's canvas and hands them to `manager`.
void Build(Transform* canvas, GameSceneManager* manager, MenuLayout* layout);
}  // namespace GameSceneHud

#pragma once
// The game scene's restart question: a card over a dimmed screen asking
// whether to start the level again, with Restart and Keep carving.

class GameSceneManager;
class RestartQuestion;
class Transform;

namespace RestartQuestionPopup {
// Builds the popup, hidden, as the last child of `canvas` (over the rest of it).
RestartQuestion* Build(Transform* canvas, GameSceneManager* manager);
}  // namespace RestartQuestionPopup

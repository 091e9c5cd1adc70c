#pragma once
// The game scene's game-over panel: a card with the level's title ribbon,
// three stars that pop in one by one, the match percentage counting up, and
// where the log strays from the target (a band coloured too thick / too
// thin), and two groups of controls (passed: Next Level and triple coins; failed:
// Restart and a rewarded skip). Fireworks go off over the lathe on a pass,
// and the coin burst flies over everything into the scene's coin counter.
// The log gets its finish animation ("FinishAnim"), disabled during play.

class GameObject;
class GameSceneManager;
class LevelCompletePanel;
class WoodCuttingController;

struct GameOverPanelParts {
    GameSceneManager* manager = nullptr;  // its coin label is where the coins fly
    GameObject* log = nullptr;            // gets the finish animation
    GameObject* mainUI = nullptr;         // hidden while the panel shows; may be none
    WoodCuttingController* controller = nullptr;  // whose wood the deviation band shows; may be none
};

// Builds the panel hidden, on a canvas of its own above the game's UI, and
// makes it the manager's game-over panel.
LevelCompletePanel* BuildGameOverPanel(const GameOverPanelParts& parts);

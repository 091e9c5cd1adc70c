#pragma once
// Runs the game scene from its first frame until the player leaves it: the
// level number and coin labels, the stages the Next button walks through,
// the end of the level, the scene's exits (back, restart, next level, the
// rewarded skip), the fix-log offer and the unlock of the following level.
// While the scene is open it keeps a banner refreshing at the bottom.
//
// A stage is only a set of scene objects: its Objects show while it lasts,
// its ObjectsToDeactivate hide when it begins. Leaving the last stage stops
// the log and shows the game-over panel, on which the level-complete panel runs.

#include <vector>

#include "framework/SceneSingleton.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

class WoodCuttingController;

class GameSceneManager : public SceneSingleton<GameSceneManager> {
public:
    struct SceneObjectList {
        std::vector<GameObject*> Objects;
        std::vector<GameObject*> ObjectsToDeactivate;
    };

    // Scene data. At least one stage; the two objects hidden as authored.
    std::vector<SceneObjectList> _Stages;
    GameObject* _GameOverPanel = nullptr;
    GameObject* _FixLogButton = nullptr;
    Text* _LevelText = nullptr;
    // The coin label; the coin burst also counts it up coin by coin.
    Text* CoinText = nullptr;
    // The lathe whose log stops at game over and whose cuts ask for the
    // fix-log offer; the scene's controller when not set.
    Ref<WoodCuttingController> _Controller;
    // Every stage's Next stands on the same spot, so the next stage's Next
    // comes up under the finger that pressed the last one. A finger's Next
    // within this many seconds of a stage coming up is the second half of a
    // quick double press, not a press of the new stage's Next.
    float _NextGuardSeconds = 0.3f;

    // Tap handlers of the scene's controls.
    void Button_Back();
    void Button_Restart();
    void Button_RestartWithAd();
    void Button_Settings();
    void Button_Next();
    void Button_NextLevel();
    void Button_NextLevelWatchAd();
    void Button_FixLogButton();

    // Shows the fix-log offer; once the level is over it stays hidden.
    void ActivateFixLogButton();
    void DeactivateFixLogButton();
    // Unlocks the level after the active one and writes the saved-levels
    // file; after the last level it writes the file as it stands, so the
    // stars just earned there are kept.
    void UnlockNextLevel();

    // Run-time state, for the dump and tests.
    int currentStageIndex() const { return _currentStageIndex; }
    bool IsGameOver() const;
    // True once an exit has begun: every further exit does nothing.
    bool IsLeaving() const { return _isLeaving; }
    std::string TypeName() const override { return "GameSceneManager"; }

protected:
    // The start-up pass has bound every singleton and PersistentData has an
    // active level; no frame has run yet.
    void Start() override;
    // Every frame, after the frame's taps have run.
    void Update() override;
    void OnDestroy() override;

private:
    int _currentStageIndex = 0;
    // Game time at which the current stage came up through Next; none for stage 0.
    double _stageShownAt = -1.0e30;
    // Game time at which the finger last went down.
    double _pressStartedAt = -1.0e30;
    RoutineHandle _loadBannerRoutine;
    bool _isLeaving = false;
    int _fixNeededSubscription = 0;
    int _repairedSubscription = 0;

    void FixLog();
    void OnGameOver();
    void LoadNextLevel();
    void StopBannerRoutine();
    // Every exit: the banner routine stops and the banner goes.
    void LeaveBanner();
    void ReloadGameSceneSoon();
    // Marks the scene as leaving; false when it already was.
    bool BeginExit();
    void HideAllStageObjects();
    bool IsDoublePressOfNext() const;
    void OnLogRepaired();
    WoodCuttingController* Controller();
};

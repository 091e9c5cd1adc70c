#pragma once
// Runs the level select: one button per level of the level list, in list
// order, under the container, and the back control to the main menu. The
// first exit taken (a level or back) is the only one: once the scene is
// leaving, every further tap on a level or on back does nothing.

#include <string>

#include "framework/SceneSingleton.h"
#include "platform/scene.h"

class LevelSelectManager : public SceneSingleton<LevelSelectManager> {
public:
    // ---- scene data ----
    // A copy of it per level; its root carries a LevelSelectButton.
    Template _LevelSelectButtonTemplate;
    // Receives the buttons; its layout is the scene's.
    Ref<Transform> _LevelButtonContainer;

    // Destroys the container's children and makes one button per level.
    void SetupButtons();
    // Hides the banner and loads the main menu behind the overlay. A build
    // without the main menu logs that and stays.
    void Button_Back();

    // Which card the row opens on: the level played last (back from the
    // game scene; with none, the first card) or the highest unlocked one
    // (from the main menu's Play). Kept for the run, across scene loads.
    enum class RowOpening { ActiveLevel, HighestUnlocked };
    static void SetRowOpening(RowOpening opening);
    static RowOpening rowOpening();

    // Marks the scene as leaving; false when it already was.
    bool BeginLeaving();
    bool IsLeaving() const { return _isLeaving; }
    std::string TypeName() const override { return "LevelSelectManager"; }

protected:
    // Every singleton of the scene is bound and PersistentData holds the
    // level list with the saved progress applied; no frame has run yet.
    void Start() override;

private:
    bool _isLeaving = false;
};

#pragma once
// One level of the level select: its shape, number, stars and lock. A tap
// on an unlocked level makes it the active level and loads the game scene
// behind the loading overlay; a tap on a locked one does nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

struct LevelData;
class Star;

class LevelSelectButton : public Component, public ITapHandler {
public:
    // ---- scene data ----
    Ref<Image> _ShapeImage;
    Ref<Text> _LevelNumberText;
    std::vector<Ref<Star>> _Stars;  // exactly three
    Ref<GameObject> _LockImageObj;

    // Shows the level: its shape, its number and its stars. Stars above 3
    // are written back into the level record as 3.
    void SetData(std::shared_ptr<LevelData> levelData);
    // Hides the banner, asks for an interstitial, makes this level the
    // active one and loads the game scene behind the overlay. Only the first
    // load of the visit runs: once a level or the back control has started
    // one, this does nothing.
    void LoadLevel();
    void OnTap() override;

    const std::shared_ptr<LevelData>& levelData() const { return _levelData; }
    std::string TypeName() const override { return "LevelSelectButton"; }

protected:
    // SetData ran right after the copy was made: the lock, the stars and the
    // number show or hide for the level's lock.
    void Start() override;

private:
    std::shared_ptr<LevelData> _levelData;
    // Set by this button's own load, for a button used outside a level select.
    bool _loading = false;
};

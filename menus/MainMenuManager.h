#pragma once
// The main menu: the front screen with the balance, Play (on to the level
// select), the settings popup, and the shop screen that takes the front
// screen's place. A bottom banner is requested at once and every 6 seconds
// while the menu shows; Play stops it before the loading overlay covers the
// scene change.

#include <string>

#include "platform/routine.h"
#include "platform/scene.h"

class MainMenuManager : public Component {
public:
    // ---- scene data ----
    // The front screen (with its MainScreen), active when the scene starts.
    Ref<GameObject> _MainMenuScreen;
    // The shop screen (with its ShopScreen), hidden when the scene starts.
    Ref<GameObject> _ShopScreen;
    // The running banner routine, if any.
    RoutineHandle _loadBannerRoutine;

    void Button_PlayNow();
    // On to the shelf of finished pieces, as Play goes on to the level select.
    void Button_Shelf();
    void Button_Settings();
    void Button_Shop();
    void Button_BackShopScreen();

    std::string TypeName() const override { return "MainMenuManager"; }

protected:
    // Every singleton of the scene, the ad manager and the loading overlay
    // among them, is bound.
    void Start() override;

private:
    // The banner stops and the loading overlay covers the change to `scene`.
    void LeaveFor(const std::string& scene);
};

/*
 * Hangs one component on the canvas and routes both corner buttons to it. A restart raises the
 * loading overlay and reloads the scene, whose own Start then takes the overlay down.
 */
#include "scenes/GameTopBar.h"

#include "data/Constants.h"
#include "framework/LoadingScreen.h"
#include "framework/PersonalUtility.h"
#include "framework/SettingsManager.h"
#include "platform/log.h"
#include "scenes/UiKit.h"

void GameTopBar::Start() {
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Close();
}

void GameTopBar::Button_Settings() {
    if (SettingsManager* settings = SettingsManager::Instance())
        settings->ShowPopup();
    else
        Debug::LogWarning("There is no settings popup in this run; the settings control does nothing");
}

void GameTopBar::Button_Restart() {
    if (LoadingScreen* loading = LoadingScreen::Instance()) loading->Show(1.0f);
    // The load is put off by half a second so that the overlay goes up first; without a loading
    // screen the reload still happens, only uncovered.
    PersonalUtility::Delay([] { SceneManager::LoadScene(Constants::Scene_Game, LoadMode::Background); }, 0.5f, this);
}

GameTopBar* GameTopBar::Build(Transform* canvas) {
    auto* bar = canvas->gameObject()->AddComponent<GameTopBar>();
    Button* settings = UiKit::AddIconButton(canvas, "SettingsButton", "gear", UiKit::kIconPlate, {1.0f, 1.0f},
                                            {-30, -30}, 120);
    settings->onClick.Subscribe([bar] { bar->Button_Settings(); });
    // Settings takes 30 to 150 units from the right edge, so starting at 170 leaves a gap of 20.
    Button* restart = UiKit::AddIconButton(canvas, "RestartButton", "restart", UiKit::kIconPlate, {1.0f, 1.0f},
                                           {-170, -30}, 120);
    restart->onClick.Subscribe([bar] { bar->Button_Restart(); });
    return bar;
}

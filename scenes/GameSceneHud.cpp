#include "scenes/GameSceneHud.h"

#include "level/GameSceneManager.h"
#include "scenes/UiKit.h"

namespace GameSceneHud {

void Build(Transform* canvas, GameSceneManager* manager) {
    Button* settings = UiKit::AddIconButton(canvas, "SettingsButton", "gear", UiKit::kIconPlate, {1.0f, 1.0f},
                                            {-30, -30}, 120);
    settings->onClick.Subscribe([manager] { manager->Button_Settings(); });
    Button* restart = UiKit::AddIconButton(canvas, "RestartButton", "restart", UiKit::kIconPlate, {1.0f, 1.0f},
                                           {-170, -30}, 120);
    restart->onClick.Subscribe([manager] { manager->Button_Restart(); });

    GameObject* gameOver = UI::CreateUIObject("GameOverPanel", canvas);
    UiKit::RectOf(gameOver)->StretchToParent(0, 0, 0, 0);
    gameOver->SetActive(false);
    manager->_GameOverPanel = gameOver;
}

}  // namespace GameSceneHud

#include "scenes/GameSceneHud.h"

#include "level/GameSceneManager.h"
#include "level/RestartQuestion.h"
#include "menus/CoinText.h"
#include "scenes/CoinIcon.h"
#include "scenes/LatheControls.h"
#include "scenes/MenuLayout.h"
#include "scenes/TechniqueLine.h"
#include "scenes/UiKit.h"

namespace {

constexpr Color kCaption{0.93f, 0.89f, 0.80f, 1.0f};
constexpr Color kGold{1.0f, 0.82f, 0.35f, 1.0f};
constexpr Color kNew{0.93f, 0.38f, 0.25f, 1.0f};

// "LEVEL" and the number on a dark plate at the top's middle.
Text* AddLevelBadge(Transform* canvas) {
    GameObject* badge = UI::CreateUIObject("LevelBadge", canvas);
    // The caption has room for a long word ("УРОВЕНЬ") at a size that
    // still reads on the screen's side.
    UiKit::RectOf(badge)->AnchorAt({0.5f, 1.0f}, {0, -30}, {380, 110});
    UiKit::AddImage(badge, UiKit::PanelSprite(), UiKit::kIconPlate, false);
    Text* caption = UiKit::AddText(badge->transform(), "Caption", "LEVEL", 44, kCaption, FontStyle::Bold);
    UiKit::RectOf(caption->gameObject())->AnchorAt({0.0f, 0.5f}, {20, 0}, {220, 90});
    Text* number = UiKit::AddText(badge->transform(), "LevelText", "", 72, kGold, FontStyle::Bold);
    UiKit::RectOf(number->gameObject())->AnchorAt({1.0f, 0.5f}, {-20, 0}, {120, 100});
    return number;
}

// "New: bead" on the level that first teaches a technique, upright under the
// coins; gives back its rectangle.
RectTransform* AddTechniqueLine(Transform* canvas) {
    GameObject* holder = UI::CreateUIObject("Technique", canvas);
    UiKit::RectOf(holder)->AnchorAt({0.0f, 1.0f}, {30, -280}, {280, 64});
    auto* line = holder->AddComponent<TechniqueLine>();
    line->_Source = TechniqueLine::Source::ActiveLevel;
    GameObject* plate = UI::CreateUIObject("Plate", holder->transform());
    UiKit::RectOf(plate)->StretchToParent();
    UiKit::AddImage(plate, UiKit::PanelSprite(), kNew, false);
    Text* text = UiKit::AddText(plate->transform(), "Text", "", 38, Color::White(), FontStyle::Bold, UiKit::TextKind::Written);
    UiKit::RectOf(text->gameObject())->StretchToParent(16, 4, 16, 4);
    line->_Plate = plate;
    line->_Label = text;
    return UiKit::RectOf(holder);
}

// A coin and the balance, under the back control.
Text* AddCoinPill(Transform* canvas) {
    GameObject* pill = UI::CreateUIObject("Coins", canvas);
    UiKit::RectOf(pill)->AnchorAt({0.0f, 1.0f}, {30, -170}, {280, 100});
    UiKit::AddImage(pill, UiKit::PanelSprite(), UiKit::kIconPlate, false);
    GameObject* coin = UI::CreateUIObject("Coin", pill->transform());
    UiKit::RectOf(coin)->AnchorAt({0.0f, 0.5f}, {14, 0}, {76, 76});
    CoinIcon::AddTo(coin);
    Text* count = UiKit::AddText(pill->transform(), "CoinText", "", 56, kGold, FontStyle::Bold);
    UiKit::RectOf(count->gameObject())->AnchorAt({1.0f, 0.5f}, {-16, 0}, {170, 90});
    count->alignment = TextAnchor::MiddleRight;
    // The label follows the balance: rewards and purchases refresh it.
    count->gameObject()->AddComponent<CoinText>();
    return count;
}

}  // namespace

namespace GameSceneHud {

void Build(Transform* canvas, GameSceneManager* manager, MenuLayout* layout) {
    Button* back = UiKit::AddIconButton(canvas, "BackButton", "back", UiKit::kIconPlate, {0.0f, 1.0f}, {30, -30}, 120);
    back->onClick.Subscribe([manager] { manager->Button_Back(); });
    Button* settings = UiKit::AddIconButton(canvas, "SettingsButton", "gear", UiKit::kIconPlate, {1.0f, 1.0f},
                                            {-30, -30}, 120);
    settings->onClick.Subscribe([manager] { manager->Button_Settings(); });
    Button* restart = UiKit::AddIconButton(canvas, "RestartButton", "restart", UiKit::kIconPlate, {1.0f, 1.0f},
                                           {-170, -30}, 120);
    // Through the restart question, which asks first when the log is cut.
    restart->onClick.Subscribe([manager] {
        if (RestartQuestion* question = RestartQuestion::Instance())
            question->Button_Restart();
        else
            manager->Button_Restart();
    });
    manager->_LevelText = AddLevelBadge(canvas);
    RectTransform* technique = AddTechniqueLine(canvas);
    manager->CoinText = AddCoinPill(canvas);

    // On the screen's side the corners are shown larger, by their centres
    // 30 units in from the edges as upright.
    if (layout) {
        constexpr float k = LatheControls::kLandscapeCornerScale;
        auto place = [layout](GameObject* go, Vector2 anchor, Vector2 centre, Vector2 landscapeCentre) {
            layout->Place(UiKit::RectOf(go), {anchor, centre, 1.0f}, {anchor, landscapeCentre, k});
        };
        place(back->gameObject(), {0.0f, 1.0f}, {90, -90}, {30 + 60 * k, -(30 + 60 * k)});
        place(settings->gameObject(), {1.0f, 1.0f}, {-90, -90}, {-(30 + 60 * k), -(30 + 60 * k)});
        place(restart->gameObject(), {1.0f, 1.0f}, {-230, -90}, {-(30 + 200 * k), -(30 + 60 * k)});
        place(manager->CoinText->transform()->parent()->gameObject(), {0.0f, 1.0f}, {170, -220},
              {30 + 140 * k, -(30 + 140 * k + 50 * k)});
        // The level badge grows as the corners do, its top edge 30 units
        // below the screen's.
        layout->Place(UiKit::RectOf(manager->_LevelText->transform()->parent()->gameObject()),
                      {{0.5f, 1.0f}, {0, -85}, 1.0f}, {{0.5f, 1.0f}, {0, -(30 + 55 * k)}, k});
        // Upright the technique line stands under the coins, clear of the
        // match meter under the badge and of the fix-log offer on the right;
        // on the screen's side, where the log stands right under the badge,
        // it goes left of the badge, as large as it.
        layout->Place(technique, {{0.0f, 1.0f}, {170, -312}, 1.0f}, {{0.5f, 1.0f}, {-370 * k, -(30 + 55 * k)}, k});
    }

    GameObject* gameOver = UI::CreateUIObject("GameOverPanel", canvas);
    UiKit::RectOf(gameOver)->StretchToParent(0, 0, 0, 0);
    gameOver->SetActive(false);
    manager->_GameOverPanel = gameOver;
}

}  // namespace GameSceneHud

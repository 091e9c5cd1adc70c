/*
 * Assembles shared menu controls under a parent the caller supplies. The big button comes back
 * centred and without a click handler, so the caller places and wires it; its inner measures
 * derive from its height, so one routine serves several sizes.
 */
#include "scenes/MenuWidgets.h"

#include "menus/CoinText.h"
#include "scenes/CoinIcon.h"
#include "scenes/UiKit.h"

namespace MenuWidgets {

using UiKit::RectOf;

Text* AddCoinPill(Transform* screen) {
    GameObject* pill = UI::CreateUIObject("Coins", screen);
    RectOf(pill)->AnchorAt({1.0f, 1.0f}, {-30, -40}, {330, 120});
    UiKit::AddImage(pill, UiKit::PanelSprite(), UiKit::kIconPlate, false);
    GameObject* coin = UI::CreateUIObject("Coin", pill->transform());
    RectOf(coin)->AnchorAt({0.0f, 0.5f}, {12, 0}, {96, 96});
    CoinIcon::AddTo(coin);
    Text* count = UiKit::AddText(pill->transform(), "CoinText", "", 62, kGold, FontStyle::Bold);
    // Coin and label just meet: the coin ends at 12 + 96 = 108, and the label starts at 330 - 22 -
    // 200 = 108. Widening either makes them overlap.
    RectOf(count->gameObject())->AnchorAt({1.0f, 0.5f}, {-22, 0}, {200, 100});
    count->alignment = TextAnchor::MiddleRight;
    count->resizeTextForBestFit = true;
    count->resizeTextMinSize = 30;
    count->resizeTextMaxSize = 62;
    count->gameObject()->AddComponent<CoinText>();
    return count;
}

Button* AddBigButton(Transform* parent, const std::string& name, const std::string& caption,
                     const std::string& markPicture, Color face, Vector2 size) {
    GameObject* go = UI::CreateUIObject(name, parent);
    RectOf(go)->AnchorAt({0.5f, 0.5f}, {0, 0}, size);
    UiKit::AddImage(go, Resources::LoadSprite("sprites/panel/button.png", 100.0f, {30, 30, 30, 30}), face, true);
    auto* button = go->AddComponent<Button>();
    const float mark = size.y * 0.52f;
    GameObject* icon = UI::CreateUIObject("Mark", go->transform());
    RectOf(icon)->AnchorAt({0.0f, 0.5f}, {size.y * 0.3f, 4.0f}, {mark, mark});
    UiKit::AddImage(icon, Resources::LoadSprite(markPicture), Color::White(), false)->preserveAspect = true;
    Text* text = UiKit::AddText(go->transform(), "Label", caption, static_cast<int>(size.y * 0.4f), Color::White(),
                                FontStyle::Bold);
    // For a height of 210 the mark is 109.2 wide and ends at 172.2; the label starts at 88.2 +
    // 109.2 = 197.4. The insets of 14 below and 6 above lift its centre by 4, level with the mark.
    RectOf(text->gameObject())->StretchToParent(size.y * 0.42f + mark, 14.0f, 30.0f, 6.0f);
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 24;
    // Heights under 60 would bring this below the minimum of 24.
    text->resizeTextMaxSize = static_cast<int>(size.y * 0.4f);
    return button;
}

GameObject* AddScreen(Transform* canvas, MenuLayout* layout, const std::string& name) {
    GameObject* screen = UI::CreateUIObject(name, canvas);
    RectOf(screen)->StretchToParent();
    // From here on the layout sets the layer's lower edge to the banner's height.
    layout->_ClearOfBanner.emplace_back(RectOf(screen));
    return screen;
}

}  // namespace MenuWidgets

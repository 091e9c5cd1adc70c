#include "scenes/BuyToolPopup.h"

#include "menus/BuyToolPanel.h"
#include "data/ToolData.h"
#include "menus/CoinText.h"
#include "menus/PaintColorsSetup.h"
#include "menus/ShopButton.h"
#include "platform/texture.h"
#include "platform/ui.h"
#include "scenes/CoinIcon.h"
#include "scenes/PopupCard.h"
#include "scenes/ToolTemplates.h"
#include "scenes/UiKit.h"

namespace {

using UiKit::RectOf;

constexpr Color kInset{0.29f, 0.19f, 0.12f, 0.07f};
constexpr Color kGreen{0.27f, 0.66f, 0.33f, 1.0f};
constexpr Color kVideo{0.23f, 0.47f, 0.80f, 1.0f};

GameObject* AddPicture(const char* name, Transform* parent, const char* sprite, Color color) {
    GameObject* go = UI::CreateUIObject(name, parent);
    UiKit::AddImage(go, Resources::LoadSprite(sprite), color, false)->preserveAspect = true;
    return go;
}

// The tool's entry: its picture on an inset, and under it the price with a
// coin, or a check mark once the tool is owned. It only presents the tool
// here: buying is the Buy button's.
ShopButton* AddEntry(Transform* card) {
    GameObject* go = UI::CreateUIObject("Entry", card);
    RectOf(go)->AnchorAt({0.5f, 1.0f}, {0, -130}, {250, 250});
    UiKit::AddImage(go, UiKit::PanelSprite(), kInset, true);
    auto* entry = go->AddComponent<ShopButton>();
    GameObject* picture = AddPicture("ToolImage", go->transform(), "sprites/ui/white.png", Color::White());
    RectOf(picture)->StretchToParent(40, 80, 40, 20);
    entry->_ToolImage = picture->GetComponent<Image>();
    GameObject* cost = UI::CreateUIObject("Cost", go->transform());
    RectOf(cost)->AnchorAt({0.5f, 0.0f}, {0, 10}, {230, 70});
    GameObject* coin = UI::CreateUIObject("Coin", cost->transform());
    CoinIcon::AddTo(coin);
    RectOf(coin)->AnchorAt({0.0f, 0.5f}, {10, 0}, {60, 60});
    Text* price = UiKit::AddText(cost->transform(), "CostText", "", 52, UiKit::kInk, FontStyle::Bold);
    RectOf(price->gameObject())->AnchorAt({1.0f, 0.5f}, {-10, 0}, {150, 70});
    price->alignment = TextAnchor::MiddleLeft;
    entry->_CostText = price;
    GameObject* check = AddPicture("CheckMark", go->transform(), "sprites/toolpanel/check.png", kGreen);
    RectOf(check)->AnchorAt({0.5f, 0.0f}, {0, 6}, {80, 80});
    check->SetActive(false);
    entry->_CheckMark = check;
    entry->_Enabled = false;
    return entry;
}

// "You have" and the balance, which follows every buy and reward.
void AddBalance(Transform* card) {
    GameObject* row = UI::CreateUIObject("Balance", card);
    RectOf(row)->AnchorAt({0.5f, 1.0f}, {0, -390}, {600, 70});
    Text* caption = UiKit::AddText(row->transform(), "Caption", "You have", 46, UiKit::kInk);
    RectOf(caption->gameObject())->AnchorAt({0.0f, 0.5f}, {0, 0}, {260, 80});
    caption->alignment = TextAnchor::MiddleRight;
    GameObject* coin = UI::CreateUIObject("Coin", row->transform());
    CoinIcon::AddTo(coin);
    RectOf(coin)->AnchorAt({0.0f, 0.5f}, {280, 0}, {64, 64});
    Text* balance = UiKit::AddText(row->transform(), "CoinText", "", 52, UiKit::kInk, FontStyle::Bold);
    RectOf(balance->gameObject())->AnchorAt({0.0f, 0.5f}, {360, 0}, {240, 80});
    balance->alignment = TextAnchor::MiddleLeft;
    balance->gameObject()->AddComponent<CoinText>();
}

}  // namespace

namespace BuyToolPopup {

BuyToolPanel* Build(Transform* canvas) {
    // Dims the whole scene and takes every tap aimed past the card.
    GameObject* layer = PopupCard::AddScreenLayer(canvas, "BuyToolPanel", PopupCard::kBackdrop);
    auto* popup = layer->AddComponent<BuyToolPanel>();

    // Centred in the safe area, and short enough to stay so above a bottom
    // banner on a landscape screen (1920 canvas units high there, a banner
    // about 530).
    GameObject* card = UI::CreateUIObject("Panel", PopupCard::ControlsOf(layer));
    RectOf(card)->AnchorAt({0.5f, 0.5f}, {0, 0}, {820, 780});
    UiKit::AddImage(card, UiKit::PanelSprite(), UiKit::kPanel, true);
    // The title keeps as far from the left edge as the close control takes
    // on the right, so a long one stays centred and clear of it.
    Text* title = UiKit::AddText(card->transform(), "Title", "Unlock this tool", 64, UiKit::kInk, FontStyle::Bold);
    RectOf(title->gameObject())->AnchorAt({0.5f, 1.0f}, {0, -30}, {520, 90});
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 36;
    title->resizeTextMaxSize = 64;
    Button* close = UiKit::AddIconButton(card->transform(), "CloseButton", "close", UiKit::kAccent, {1.0f, 1.0f},
                                         {-24, -24}, 100);
    close->onClick.Subscribe([popup] { popup->HidePopup(); });

    popup->_Title = title;
    popup->_TitleOf = [](const ToolData& offer) -> std::string {
        return offer.ID.rfind(PaintColorsSetup::kBoughtPrefix, 0) == 0 ? "Unlock this colour" : "Unlock this tool";
    };
    popup->_ShopButton = AddEntry(card->transform());
    AddBalance(card->transform());
    // What the tool is good at, between the balance and the Buy button.
    Text* use = UiKit::AddText(card->transform(), "Use", "", 38, UiKit::kInk, FontStyle::Normal,
                               UiKit::TextKind::Written);
    RectOf(use->gameObject())->AnchorAt({0.5f, 1.0f}, {0, -470}, {740, 60});
    use->resizeTextForBestFit = true;
    use->resizeTextMinSize = 24;
    use->resizeTextMaxSize = 38;
    popup->_ShopButton->_UseText = use;
    popup->_ShopButton->_UseOf = ToolUse;

    Button* buy = UiKit::AddTextButton(card->transform(), "BuyButton", "Buy", {0.5f, 0.0f}, {0, 142}, {520, 104});
    buy->GetComponent<Image>()->color = kGreen;
    buy->onClick.Subscribe([popup] { popup->Button_Buy(); });
    Button* video = UiKit::AddTextButton(card->transform(), "MoreCoinsButton", "+1000 coins: watch a video",
                                         {0.5f, 0.0f}, {0, 30}, {660, 100});
    video->GetComponent<Image>()->color = kVideo;
    if (Text* label = video->GetComponentInChildren<Text>()) label->fontSize = 40;
    video->onClick.Subscribe([popup] { popup->Button_GetMoreCoins(); });
    layer->SetActive(false);
    return popup;
}

}  // namespace BuyToolPopup

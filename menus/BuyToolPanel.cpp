/*
 * Holds the tool on offer between two steps: Show stores it and fills the popup before opening it,
 * and Button_Buy passes that same tool to the shop with a callback.
 */
#include "menus/BuyToolPanel.h"

#include "ads/AdManager.h"
#include "data/ToolData.h"
#include "menus/Shop.h"
#include "menus/ShopButton.h"
#include "menus/ToolButton.h"
#include "platform/log.h"

void BuyToolPanel::Show(const std::shared_ptr<ToolData>& tool) {
    if (!tool) return;
    _toolToBuy = tool;
    if (ShopButton* entry = _ShopButton.Get()) entry->SetData(tool);
    if (Text* title = _Title.Get(); title && _TitleOf) title->SetText(_TitleOf(*tool));
    ShowPopup();
}

void BuyToolPanel::Button_Buy() {
    if (!_toolToBuy) return;
    Shop::BuyTool(
        _toolToBuy,
        [this] {
            // Show receives only the tool, not the button that was tapped, so each tool button
            // found checks its own lock.
            for (ToolButton* button : FindObjectsOfType<ToolButton>()) button->CheckLock();
            HidePopup();
        },
        nullptr);
}

void BuyToolPanel::Button_GetMoreCoins() {
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewardedVideoAd([] { Shop::Receive1000Coins(); });
    else
        Debug::LogWarning("There is no ad manager; no coin video is shown");
    Shop::UpdateCoinTexts();
}

/*
 * Fills one entry from a tool and routes its taps. SetData resets the look and then applies the
 * owned state, and a tap either buys through the shop or, on a disabled entry, runs the owned-tap
 * callback. A successful buy goes through SetData again, so the owned look comes from the stored
 * flag.
 */
#include "menus/ShopButton.h"

#include "data/PrefsManager.h"
#include "data/ToolData.h"
#include "menus/Shop.h"
#include "platform/log.h"

void ShopButton::SetData(const std::shared_ptr<ToolData>& toolData) {
    const std::shared_ptr<ToolData> tool = toolData;  // may be this entry's own _toolData
    // Tests whether a value was taken, not the value itself, so an authored false is kept too.
    if (!authoredEnabled_) authoredEnabled_ = _Enabled;
    _toolData = tool;
    _Enabled = *authoredEnabled_;
    if (GameObject* check = _CheckMark.Get()) check->SetActive(false);
    if (Text* cost = _CostText.Get()) cost->gameObject()->SetActive(true);
    if (Text* name = _NameText.Get()) name->SetText(!tool ? "" : _NameOf ? _NameOf(tool->ID) : tool->ID);
    if (Text* use = _UseText.Get()) use->SetText(tool && _UseOf ? _UseOf(tool->ID) : "");
    if (!tool) {
        Debug::LogWarning("ShopButton::SetData: no tool; the entry shows nothing and a tap buys nothing");
        if (Text* cost = _CostText.Get()) cost->SetText("");
        if (Image* image = _ToolImage.Get()) image->sprite = nullptr;
        _Enabled = false;
        return;
    }
    if (Text* cost = _CostText.Get()) cost->SetText(std::to_string(tool->CoinPrice));
    if (Image* image = _ToolImage.Get()) image->sprite = tool->ToolSprite;
    // Comes last because it hides the price label and clears the _Enabled restored above.
    if (PrefsManager::GetToolUnlockStatus(tool->ID)) ShowOwned();
}

void ShopButton::ShowOwned() {
    if (GameObject* check = _CheckMark.Get()) check->SetActive(true);
    if (Text* cost = _CostText.Get()) cost->gameObject()->SetActive(false);
    _Enabled = false;
}

void ShopButton::ShowChosen(bool chosen) {
    if (GameObject* mark = _ChosenMark.Get()) mark->SetActive(chosen);
}

void ShopButton::OnTap() {
    if (!_toolData) return;
    if (!_Enabled) {
        if (_OnOwnedTap) _OnOwnedTap();
        return;
    }
    Shop::BuyTool(
        _toolData,
        [this] {
            // Runs before _OnBought, so that callback finds the entry already refreshed.
            SetData(_toolData);
            if (_OnBought) _OnBought();
        },
        nullptr);
}

#include "menus/ShopScreen.h"

#include "ads/AdManager.h"
#include "data/PersistentData.h"
#include "data/ToolDataHolder.h"
#include "menus/CoinText.h"
#include "menus/Shop.h"
#include "menus/ShopButton.h"
#include "platform/log.h"

void ShopScreen::OnEnable() {
    if (Text* label = _CoinText.Get()) label->SetText(CoinText::BalanceText());
    RebuildList();
}

void ShopScreen::RebuildList() {
    Transform* container = _Container.Get();
    if (!container) {
        Debug::LogWarning("ShopScreen: no container for the entries; the shop lists nothing");
        return;
    }
    // Destruction is deferred, but the old entries are no longer live at
    // once: searches and tap paths find only the new ones.
    for (Transform* child : std::vector<Transform*>(container->children())) Object::Destroy(child->gameObject());
    PersistentData* data = PersistentData::Instance();
    if (!data || !data->ToolDataHolder) {
        Debug::LogWarning("ShopScreen: no tool list in this run; the shop lists nothing");
        return;
    }
    for (const auto& category : data->ToolDataHolder->ToolCategories) {
        if (!category) continue;
        for (const auto& tool : category->ToolDatas) {
            if (!tool || !tool->InShop) continue;
            GameObject* entry = Instantiate(_ShopButtonTemplate, container);
            if (!entry) continue;
            // Named for its tool, so a tap path reads Items/ChiselRound.
            entry->SetName(tool->ID);
            if (ShopButton* button = entry->GetComponent<ShopButton>())
                button->SetData(tool);
            else
                Debug::LogError("ShopScreen: the entry template has no ShopButton; " + tool->ID + " cannot be bought");
        }
    }
}

void ShopScreen::Button_GetMoreCoinsVideo() {
    // The coins are the player's once the video is watched, even if they
    // have left the shop by the time the reward is reported.
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewardedVideoAd(Shop::Receive1000Coins);
    else
        Debug::LogWarning("There is no ad manager; no video, no coins");
    Shop::UpdateCoinTexts();
}

/*
 * Builds the shop's list for the section shown and pages through it. Opening the screen or
 * switching tabs sets the section and page, rebuilds every entry and then shows one page; the page
 * controls only switch existing entries on and off. Tool entries come from the persistent tool
 * list and wood entries from the wood holder, both through the same template and the shared
 * _entries list, whose order decides the page of each entry.
 */
#include "menus/ShopScreen.h"

#include <algorithm>

#include "ads/AdManager.h"
#include "data/GameDataAssets.h"
#include "data/PersistentData.h"
#include "data/ToolDataHolder.h"
#include "menus/CoinText.h"
#include "menus/Shop.h"
#include "menus/ShopButton.h"
#include "platform/log.h"

void ShopScreen::OnEnable() {
    if (Text* label = _CoinText.Get()) label->SetText(CoinText::BalanceText());
    // Section and page are set first because RebuildList reads the section, and ShowPage needs the
    // new entries.
    _section = ShopSection::Tools;
    _page = 0;
    RebuildList();
    ShowPage();
}

int ShopScreen::pageCount() const {
    const int entries = static_cast<int>(_entries.size());
    if (_PageSize <= 0 || entries == 0) return 1;
    // Rounds up: 7 entries at 3 a page give (7 + 2) / 3 = 3 pages. An empty list still counts as
    // one page, which keeps the clamp range in ShowPage valid.
    return (entries + _PageSize - 1) / _PageSize;
}

void ShopScreen::ShowPage() {
    _page = std::clamp(_page, 0, pageCount() - 1);
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        GameObject* entry = _entries[i].Get();
        if (!entry) continue;
        // At 3 a page, entry 5 falls on page 1 and entry 6 on page 2, counted from 0; the label
        // adds 1.
        const int page = _PageSize > 0 ? static_cast<int>(i) / _PageSize : 0;
        entry->SetActive(page == _page);
    }
    if (Button* previous = _PreviousPage.Get()) previous->interactable = _page > 0;
    if (Button* next = _NextPage.Get()) next->interactable = _page + 1 < pageCount();
    if (Text* label = _PageText.Get())
        label->SetText(pageCount() > 1 ? std::to_string(_page + 1) + " / " + std::to_string(pageCount()) : "");
}

void ShopScreen::Button_PreviousPage() {
    if (_page == 0) return;
    --_page;
    ShowPage();
}

void ShopScreen::Button_NextPage() {
    if (_page + 1 >= pageCount()) return;
    ++_page;
    ShowPage();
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
    // The adders append, so without this the old entries would still count towards the pages.
    _entries.clear();
    if (_section == ShopSection::Woods)
        AddWoodEntries(container);
    else
        AddToolEntries(container);
    if (Image* tab = _ToolsTab.Get()) tab->color = _section == ShopSection::Tools ? _TabShown : _TabHidden;
    if (Image* tab = _WoodsTab.Get()) tab->color = _section == ShopSection::Woods ? _TabShown : _TabHidden;
}

void ShopScreen::AddToolEntries(Transform* container) {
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
            // Listed before the ShopButton check, so even an entry without one is paged with the
            // rest.
            _entries.emplace_back(entry);
            if (ShopButton* button = entry->GetComponent<ShopButton>())
                button->SetData(tool);
            else
                Debug::LogError("ShopScreen: the entry template has no ShopButton; " + tool->ID + " cannot be bought");
        }
    }
}

namespace {

// How a species feels under the tool, by its hardness: a key of the text table.
std::string FeelOf(float hardness) {
    // The upper bounds are inclusive: 1.2 is still firm, while 1.3 is hard.
    if (hardness <= 1.0f) return "Soft: the tool glides through";
    if (hardness <= 1.2f) return "Firm: the tool slows in the wood";
    if (hardness <= 1.5f) return "Hard: the tool lags behind";
    return "Very hard: the tool drags slowly";
}

}  // namespace

void ShopScreen::AddWoodEntries(Transform* container) {
    const std::shared_ptr<WoodDataHolder> woods = GameDataAssets::Woods();
    const std::shared_ptr<WoodSpecies> chosen = woods->Chosen();
    for (const auto& wood : woods->Woods) {
        GameObject* entry = Instantiate(_ShopButtonTemplate, container);
        if (!entry) continue;
        // Named for the species, so a tap path reads Items/Maple.
        entry->SetName(wood->ID);
        _entries.emplace_back(entry);
        ShopButton* button = entry->GetComponent<ShopButton>();
        if (!button) {
            Debug::LogError("ShopScreen: the entry template has no ShopButton; " + wood->ID + " cannot be bought");
            continue;
        }
        const std::string name = wood->Name, feel = FeelOf(wood->Hardness), id = wood->ID;
        // Both callbacks ignore the ID they are given and return text copied from the species.
        // They must be set before SetData, which calls them.
        button->_NameOf = [name](const std::string&) { return name; };
        button->_UseOf = [feel](const std::string&) { return feel; };
        // The picture is kept on the offer, so later rebuilds reuse it instead of making it again.
        if (wood->Offer && !wood->Offer->ToolSprite) wood->Offer->ToolSprite = _WoodSwatch ? _WoodSwatch(*wood) : nullptr;
        button->SetData(wood->Offer);
        // Ownership is also asked of the wood holder, as SetData looks only at the offer's own
        // flag. It must follow SetData, which would bring the price back.
        if (woods->Owns(*wood)) button->ShowOwned();
        button->ShowChosen(chosen && chosen->ID == id);
        Ref<ShopScreen> self(this);
        // Runs on a later tap, so it holds its own share of the wood holder and checks that the
        // screen still exists. Marks change only when Choose succeeds; then every entry is
        // revisited, which clears the old mark as well as setting the new one. Entries are matched
        // by object name, so the name set above must stay the species ID.
        auto choose = [self, woods, id] {
            if (!woods->Choose(id) || !self) return;
            for (const Ref<GameObject>& other : self->_entries)
                if (GameObject* go = other.Get())
                    if (ShopButton* b = go->GetComponent<ShopButton>()) b->ShowChosen(go->name() == id);
        };
        button->_OnOwnedTap = choose;
        button->_OnBought = choose;
    }
}

// Going back to page 0 matters because the other section may have fewer pages.
void ShopScreen::ShowSection(ShopSection section) {
    _section = section;
    _page = 0;
    RebuildList();
    ShowPage();
}

void ShopScreen::Button_ShowTools() { ShowSection(ShopSection::Tools); }
void ShopScreen::Button_ShowWoods() { ShowSection(ShopSection::Woods); }

void ShopScreen::Button_GetMoreCoinsVideo() {
    // The coins are the player's once the video is watched, even if they
    // have left the shop by the time the reward is reported.
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewardedVideoAd(Shop::Receive1000Coins);
    else
        Debug::LogWarning("There is no ad manager; no video, no coins");
    Shop::UpdateCoinTexts();
}

// The shop's toolbox and woods, tapped through the hit test as a finger
// would: buying with enough coins and with too few, choosing a bought
// wood, and what is bought and chosen still there after a restart.

#include <gtest/gtest.h>

#include "data/GameDataAssets.h"
#include "framework/InfoBox.h"
#include "menus/ShopButton.h"
#include "menus/ShopScreen.h"
#include "tests/menus/MainMenuFixture.h"

namespace {

class ShopShelves : public MainMenuFixture {
protected:
    // Pages on until the entry shows; false when no page holds it.
    bool ShowEntry(const std::string& name) {
        const std::string entry = "Canvas/SafeArea/ShopScreen/Items/" + name;
        for (int page = 0; page < 20; ++page) {
            if (At(entry) && At(entry)->activeInHierarchy()) return true;
            Press("Canvas/SafeArea/ShopScreen/Pages/NextPage");
        }
        return false;
    }
    void Reopen() {
        if (InfoBox::Instance()) InfoBox::Instance()->HidePopup();
        Press("Canvas/SafeArea/ShopScreen/BackButton");
        Press("Canvas/SafeArea/MainScreen/ShopButton");
    }
};

struct Buy {
    const char* name;
    bool woods;         // on the woods tab
    const char* entry;  // the entry's name
    const char* key;    // the bought flag's key
};

// One coin short: the message and nothing else; then exactly enough: the
// balance goes to 0, the entry turns owned, and a wood is chosen for the
// next log. The store keeps it all (read again from its file).
TEST_F(ShopShelves, BuyingWithTooFewCoinsChangesNothingAndWithEnoughIsKept) {
    for (const Buy& c : {Buy{"the dearest tool", false, "RoughingGouge", "RoughingGouge"},
                         Buy{"a wood", true, "Walnut", "WoodWalnut"}}) {
        SCOPED_TRACE(c.name);
        int price = c.woods ? GameDataAssets::Woods()->Find(c.entry)->CoinPrice : -1;
        for (const auto& tool : ToolsOnSale())
            if (!c.woods && tool->ID == c.entry) price = tool->CoinPrice;
        ASSERT_GT(price, 0);
        for (const bool enough : {false, true}) {
            PrefsManager::SetCoinCount(enough ? price : price - 1);
            Press("Canvas/SafeArea/MainScreen/ShopButton");
            if (c.woods) Press("Canvas/SafeArea/ShopScreen/Tabs/WoodsTab");
            ASSERT_TRUE(ShowEntry(c.entry));
            const std::string entry = std::string("Canvas/SafeArea/ShopScreen/Items/") + c.entry;
            Press(entry);
            EXPECT_EQ(MessageShown(), enough ? "" : "Not enough coins!");
            EXPECT_EQ(PrefsManager::GetCoinCount(), enough ? 0 : price - 1);
            EXPECT_EQ(PrefsManager::GetToolUnlockStatus(c.key), enough);
            EXPECT_EQ(At(entry + "/Owned")->activeSelf(), enough);
            if (c.woods) {
                EXPECT_EQ(PrefsManager::GetWoodSpecies(), enough ? c.entry : "");
            }
            if (InfoBox::Instance()) InfoBox::Instance()->HidePopup();
            Press("Canvas/SafeArea/ShopScreen/BackButton");
        }
        PlayerPrefs::Reload();
        EXPECT_TRUE(PrefsManager::GetToolUnlockStatus(c.key));
        EXPECT_EQ(PrefsManager::GetCoinCount(), 0);
    }
    EXPECT_EQ(GameDataAssets::Woods()->Chosen()->ID, "Walnut");
}

// A bought wood is chosen by a tap on its entry, which then wears the ring;
// the starting wood is owned from the start and chosen back the same way.
TEST_F(ShopShelves, ATapOnAnOwnedWoodChoosesIt) {
    PrefsManager::SetToolUnlockStatus("WoodCherry", true);
    Press("Canvas/SafeArea/MainScreen/ShopButton");
    Press("Canvas/SafeArea/ShopScreen/Tabs/WoodsTab");
    EXPECT_TRUE(At("Canvas/SafeArea/ShopScreen/Items/Pine/Owned")->activeSelf());
    EXPECT_TRUE(At("Canvas/SafeArea/ShopScreen/Items/Pine/Plate/Chosen")->activeSelf());
    ASSERT_TRUE(ShowEntry("Cherry"));
    Press("Canvas/SafeArea/ShopScreen/Items/Cherry");
    EXPECT_EQ(PrefsManager::GetWoodSpecies(), "Cherry");
    EXPECT_EQ(PrefsManager::GetCoinCount(), kStartCoins) << "choosing costs nothing";
    EXPECT_TRUE(At("Canvas/SafeArea/ShopScreen/Items/Cherry/Plate/Chosen")->activeSelf());
    EXPECT_FALSE(At("Canvas/SafeArea/ShopScreen/Items/Pine/Plate/Chosen")->activeSelf());
    Reopen();
    Press("Canvas/SafeArea/ShopScreen/Tabs/WoodsTab");
    Press("Canvas/SafeArea/ShopScreen/Items/Pine");
    EXPECT_EQ(PrefsManager::GetWoodSpecies(), "Pine");
}

}  // namespace

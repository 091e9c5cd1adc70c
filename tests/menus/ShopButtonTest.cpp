// Shop entries: price or owned look, buying by tap, and entries reused for
// another tool.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/PrefsManager.h"
#include "data/ToolData.h"
#include "framework/InfoBox.h"
#include "menus/Shop.h"
#include "menus/ShopButton.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "tests/menus/CoinsFixture.h"

namespace {

// Adds shop entries and tools to the coin fixture, whose label `shown` serves to see whether a
// purchase refreshed the balance on screen.
class ShopButtonTest : public CoinsTest {
protected:
    // An entry as a scene authors one: picture, price label, hidden check mark.
    ShopButton* MakeEntry(bool enabled = true) {
        // The entry is placed beside the coin label, under the same parent.
        Transform* canvas = shown->transform()->parent();
        Template entry("Entry", [enabled](Transform* parent) {
            GameObject* go = UI::CreateUIObject("Entry", parent);
            auto* button = go->AddComponent<ShopButton>();
            button->_ToolImage = UI::CreateUIObject("Icon", go->transform())->AddComponent<Image>();
            button->_CostText = UI::CreateUIObject("Cost", go->transform())->AddComponent<Text>();
            GameObject* check = UI::CreateUIObject("Check", go->transform());
            // The mark starts hidden, so a visible one can only come from SetData() or a purchase.
            check->SetActive(false);
            button->_CheckMark = check;
            // This is the authored setting. SetData() turns the entry off for an owned tool and
            // must bring this value back for one that is not.
            button->_Enabled = enabled;
            return go;
        });
        return Instantiate(entry, canvas)->GetComponent<ShopButton>();
    }

    // Every tool gets a sprite object of its own, so comparing sprite pointers tells which tool's
    // picture an entry holds.
    static std::shared_ptr<ToolData> MakeTool(const std::string& id, int price) {
        auto tool = std::make_shared<ToolData>();
        tool->ID = id;
        tool->CoinPrice = price;
        tool->Locked = true;
        tool->InShop = true;
        tool->ToolSprite = std::make_shared<Sprite>();
        return tool;
    }

    // These read the objects' own active flags, so the answer does not depend on whether a parent
    // is shown.
    static bool PriceShown(ShopButton* entry) { return entry->_CostText->gameObject()->activeSelf(); }
    static bool CheckShown(ShopButton* entry) { return entry->_CheckMark->activeSelf(); }
};

TEST_F(ShopButtonTest, AnEntryShowsThePriceOrTheOwnedLook) {
    auto cheap = MakeTool("Cheap", 250);
    auto owned = MakeTool("Owned", 400);
    // Only the stored flag is set and the tool's Locked stays true, so the owned look checked
    // below has to come from the stored flag.
    PrefsManager::SetToolUnlockStatus(owned->ID, true);
    ShopButton* entry = MakeEntry();

    entry->SetData(cheap);
    EXPECT_EQ(entry->_CostText->text(), "250");
    EXPECT_EQ(entry->_ToolImage->sprite, cheap->ToolSprite);
    EXPECT_TRUE(PriceShown(entry));
    EXPECT_FALSE(CheckShown(entry));
    EXPECT_TRUE(entry->_Enabled);

    ShopButton* ownedEntry = MakeEntry();
    ownedEntry->SetData(owned);
    EXPECT_FALSE(PriceShown(ownedEntry));
    EXPECT_TRUE(CheckShown(ownedEntry));
    EXPECT_FALSE(ownedEntry->_Enabled);

    // 5000 would cover the price of 400, so an unchanged balance shows that the tap was ignored
    // and not refused for lack of coins.
    PrefsManager::SetCoinCount(5000);
    ownedEntry->OnTap();
    EXPECT_EQ(PrefsManager::GetCoinCount(), 5000) << "an owned entry ignores taps";
}

TEST_F(ShopButtonTest, ATapBuysAndTurnsTheEntryOwnedAtOnce) {
    // The balance equals the price, the smallest one that buys, and leaves exactly 0.
    PrefsManager::SetCoinCount(250);
    auto tool = MakeTool("Gouge", 250);
    ShopButton* entry = MakeEntry();
    entry->SetData(tool);
    // This tap goes through the event system, so it also covers the route from a touch to OnTap(),
    // which other tests here call directly.
    ASSERT_TRUE(EventSystem::Tap(entry->gameObject()));
    EXPECT_EQ(PrefsManager::GetCoinCount(), 0);
    EXPECT_TRUE(PrefsManager::GetToolUnlockStatus(tool->ID));
    EXPECT_FALSE(tool->Locked);
    EXPECT_EQ(shown->text(), "0");
    EXPECT_TRUE(CheckShown(entry));
    EXPECT_FALSE(PriceShown(entry));
    EXPECT_FALSE(entry->_Enabled);

    // The purse is refilled so that a second purchase would be affordable; a repeated charge would
    // show as 750.
    PrefsManager::SetCoinCount(1000);
    EventSystem::Tap(entry->gameObject());
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1000) << "the second tap finds the entry owned";
}

TEST_F(ShopButtonTest, AnEntryThatDoesNotBuyOnTapStaysThatWay) {
    // 1000 coins cover the price of 100, which leaves the entry's disabled setting as the reason
    // nothing is bought.
    PrefsManager::SetCoinCount(1000);
    auto tool = MakeTool("Shown", 100);
    ShopButton* entry = MakeEntry(/*enabled=*/false);
    entry->SetData(tool);
    entry->OnTap();
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1000);
    EXPECT_TRUE(PriceShown(entry));
}

// The buy popup keeps one entry and shows it the tool tapped last: after an
// owned tool, the next one must show its price and be buyable again.
TEST_F(ShopButtonTest, AnEntryReusedForAnotherToolLosesTheOwnedLook) {
    struct Case {
        const char* name;
        bool authoredEnabled;
    };
    // Both authored settings are needed. An entry that simply switched itself on for every unowned
    // tool would pass the first row and fail the second, where false must come back.
    for (const Case c : {Case{"entry that buys", true}, Case{"entry that only shows", false}}) {
        auto owned = MakeTool(std::string("Owned_") + c.name, 400);
        auto next = MakeTool(std::string("Next_") + c.name, 300);
        PrefsManager::SetToolUnlockStatus(owned->ID, true);
        ShopButton* entry = MakeEntry(c.authoredEnabled);
        entry->SetData(owned);
        // Without the owned look in place first, its absence after the next SetData() would prove
        // nothing.
        ASSERT_TRUE(CheckShown(entry)) << c.name;
        entry->SetData(next);
        EXPECT_FALSE(CheckShown(entry)) << c.name;
        EXPECT_TRUE(PriceShown(entry)) << c.name;
        EXPECT_EQ(entry->_CostText->text(), "300") << c.name;
        EXPECT_EQ(entry->_ToolImage->sprite, next->ToolSprite) << c.name;
        EXPECT_EQ(entry->_Enabled, c.authoredEnabled) << c.name;
    }
}

TEST_F(ShopButtonTest, AnEntryWithoutAToolShowsNothingAndBuysNothing) {
    PrefsManager::SetCoinCount(1000);
    ShopButton* entry = MakeEntry();
    // A real tool goes in first so that there is a price and a picture to clear; a new entry might
    // be blank anyway.
    entry->SetData(MakeTool("Before", 50));
    entry->SetData(nullptr);
    EXPECT_EQ(entry->_CostText->text(), "");
    EXPECT_EQ(entry->_ToolImage->sprite, nullptr);
    entry->OnTap();
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1000);
}

// A tap on the popup's entry buys the tool and the popup stays open; its
// Buy button then asks again. The tool is owned: nothing more is charged.
TEST_F(ShopButtonTest, AnOwnedToolIsNeverChargedAgain) {
    PrefsManager::SetCoinCount(1000);
    auto tool = MakeTool("Skew", 300);
    ShopButton* entry = MakeEntry();
    entry->SetData(tool);
    entry->OnTap();
    // 1000 less 300. This is the single charge, and the balance every later check must still find.
    ASSERT_EQ(PrefsManager::GetCoinCount(), 700);

    shown->SetText("unset");
    int succeeded = 0, failed = 0;
    // Asking again for an owned tool counts as success: the first callback runs, the second does
    // not, and no coins move.
    Shop::BuyTool(tool, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(PrefsManager::GetCoinCount(), 700);
    EXPECT_EQ(succeeded, 1) << "the caller still closes or refreshes its popup";
    EXPECT_EQ(failed, 0);
    // The popup may never have been created, so either no instance or an inactive one counts as no
    // message.
    EXPECT_FALSE(InfoBox::Instance() && InfoBox::Instance()->gameObject()->activeInHierarchy());

    // Owned from an earlier run (flag stored, lock not yet seen in memory),
    // with too few coins: still no charge and no "Not enough coins!".
    auto earlier = MakeTool("Earlier", 5000);
    // The price of 5000 is far above the 700 left, so a balance check made before the ownership
    // check would fail the purchase and show the message.
    PrefsManager::SetToolUnlockStatus(earlier->ID, true);
    Shop::BuyTool(earlier, [&] { ++succeeded; }, [&] { ++failed; });
    EXPECT_EQ(PrefsManager::GetCoinCount(), 700);
    // The call also brings the lock in memory into line with the stored flag.
    EXPECT_FALSE(earlier->Locked);
    // The counters run on from the first call, so 2 means one success for each.
    EXPECT_EQ(succeeded, 2);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(InfoBox::Instance() && InfoBox::Instance()->gameObject()->activeInHierarchy());
}

}  // namespace

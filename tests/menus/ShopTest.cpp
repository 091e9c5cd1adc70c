// Buying tools, crediting coins and the labels that follow the balance.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "data/PrefsManager.h"
#include "data/ToolData.h"
#include "framework/InfoBox.h"
#include "menus/CoinText.h"
#include "menus/Shop.h"
#include "tests/menus/CoinsFixture.h"

namespace {

// The text counts only while the popup is active, since a hidden one may still hold the words of
// an earlier message. With no popup created yet the answer is false.
bool MessageShown(const std::string& text) {
    InfoBox* box = InfoBox::Instance();
    return box && box->gameObject()->activeInHierarchy() && box->infoText->text() == text;
}

TEST_F(CoinsTest, BuyingTakesThePriceWhenTheBalanceCoversItAndChangesNothingOtherwise) {
    struct Case {
        const char* name;
        int balance, price;
        bool bought;
    };
    // The balances left are 0, 249, 0 and 750. The first two rows sit on either side of the limit,
    // where a wrong comparison would show.
    const Case cases[] = {
        {"balance equal to the price", 250, 250, true},
        {"one coin short", 249, 250, false},
        {"a free tool with no coins", 0, 0, true},
        {"plenty", 1000, 250, true},
    };
    for (const Case& c : cases) {
        PrefsManager::SetCoinCount(c.balance);
        auto tool = std::make_shared<ToolData>();
        // Ownership is stored under the ID, so each row needs its own. With a shared one, the
        // first row's purchase would make the tool owned in the second, and being one coin short
        // would count as a success.
        tool->ID = std::string("Tool_") + c.name;
        tool->Locked = true;
        tool->CoinPrice = c.price;
        if (InfoBox::Instance()) InfoBox::Instance()->HidePopup();
        // The marker tells a refresh from none: a purchase overwrites it with the new balance,
        // while a refusal must leave it standing.
        shown->SetText("unset");
        int succeeded = 0, failed = 0;
        Shop::BuyTool(tool, [&] { ++succeeded; }, [&] { ++failed; });
        const int expected = c.bought ? c.balance - c.price : c.balance;
        EXPECT_EQ(PrefsManager::GetCoinCount(), expected) << c.name;
        EXPECT_EQ(PrefsManager::GetToolUnlockStatus(tool->ID), c.bought) << c.name;
        EXPECT_EQ(tool->Locked, !c.bought) << c.name;
        // Together the two counts require exactly one callback, called once, for either outcome.
        EXPECT_EQ(succeeded, c.bought ? 1 : 0) << c.name;
        EXPECT_EQ(failed, c.bought ? 0 : 1) << c.name;
        EXPECT_EQ(MessageShown("Not enough coins!"), !c.bought) << c.name;
        EXPECT_EQ(shown->text(), c.bought ? std::to_string(expected) : "unset") << c.name;
    }
}

TEST_F(CoinsTest, AbsentCallbacksAreSkipped) {
    PrefsManager::SetCoinCount(10);
    auto tool = std::make_shared<ToolData>();
    tool->ID = "Cheap";
    tool->CoinPrice = 5;
    Shop::BuyTool(tool, nullptr, nullptr);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 5);
    tool->ID = "Dear";
    tool->CoinPrice = 50;
    Shop::BuyTool(tool, nullptr, nullptr);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 5);
}

TEST_F(CoinsTest, EveryLabelOfTheSceneFollowsTheBalanceHiddenOnesToo) {
    // A negative balance is shown as it is, and a credit adds to it normally: -42 plus 1000 gives
    // 958.
    PrefsManager::SetCoinCount(-42);
    persistent->SetText("unset");
    Shop::UpdateCoinTexts();
    EXPECT_EQ(shown->text(), "-42");
    EXPECT_EQ(hidden->text(), "-42") << "a label on a hidden panel is refreshed as well";
    EXPECT_EQ(persistent->text(), "unset") << "labels under persistent objects are left alone";

    Shop::Receive1000Coins();
    EXPECT_EQ(PrefsManager::GetCoinCount(), 958);
    EXPECT_EQ(shown->text(), "958");
    EXPECT_EQ(hidden->text(), "958");
}

TEST_F(CoinsTest, ALabelShowsTheBalanceEachTimeItBecomesActive) {
    PrefsManager::SetCoinCount(1234567);
    // Nothing calls UpdateCoinTexts() here, so the label has to fetch the balance itself on
    // becoming active.
    hiddenPanel->SetActive(true);
    EXPECT_EQ(hidden->text(), "1234567") << "plain digits, no grouping";
}

TEST_F(CoinsTest, CreditsStopAtTheLargestBalanceInsteadOfTurningNegative) {
    // Only 10 of the 1000 coins fit below the limit. A plain int addition would overflow, which is
    // undefined in C++, so the credit has to be capped before the sum is made.
    PrefsManager::SetCoinCount(std::numeric_limits<int>::max() - 10);
    Shop::Receive1000Coins();
    EXPECT_EQ(PrefsManager::GetCoinCount(), std::numeric_limits<int>::max());
    EXPECT_EQ(shown->text(), std::to_string(std::numeric_limits<int>::max()));
}

TEST_F(CoinsTest, AHeldLabelKeepsItsCountAndCatchesUpWhenReleased) {
    PrefsManager::SetCoinCount(100);
    Shop::UpdateCoinTexts();
    CoinText* coins = shown->GetComponent<CoinText>();
    coins->Hold();
    shown->SetText("150");  // a burst counting up
    // The balance goes from 100 to 1100 at once; only the label waits, and the refresh it missed
    // is owed until Release().
    Shop::Receive1000Coins();
    EXPECT_EQ(shown->text(), "150") << "a refresh during the hold waits";
    coins->Release();
    EXPECT_EQ(shown->text(), "1100");
    // The first Release() settled what was owed. If that debt were kept, this second one would
    // replace the 7 with 1100.
    coins->Hold();
    shown->SetText("7");
    coins->Release();
    EXPECT_EQ(shown->text(), "7") << "no refresh asked, none owed";
}

}  // namespace

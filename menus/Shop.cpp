/*
 * Moves coins and tool ownership in the preference store, then has the labels redraw from it.
 * BuyTool checks for a null tool, a tool already owned and a balance too small, in that order,
 * before it writes to the store. AddCoins writes the balance alone, so its caller has to refresh
 * the labels, as Receive1000Coins does.
 */
#include "menus/Shop.h"

#include <cstdint>
#include <limits>

#include "data/PrefsManager.h"
#include "data/ToolData.h"
#include "framework/InfoBox.h"
#include "framework/PersonalUtility.h"
#include "menus/CoinText.h"
#include "platform/log.h"

void Shop::BuyTool(const std::shared_ptr<ToolData>& toolData, Callback onSuccess, Callback onFailed) {
    // Neither callback runs for a null tool.
    if (!toolData) {
        Debug::LogError("Shop::BuyTool: no tool to buy; nothing changes");
        return;
    }
    if (PrefsManager::GetToolUnlockStatus(toolData->ID)) {
        // Already owned (a second Buy in a popup left open): nothing is
        // charged. The caller's aim, owning the tool, holds, so onSuccess
        // runs and the popup closes or the entry shows its owned look.
        toolData->Locked = false;
        Debug::Log("Shop::BuyTool: " + toolData->ID + " is already owned; nothing is charged");
        Invoke(onSuccess);
        return;
    }
    const int coins = PrefsManager::GetCoinCount();
    // With 100 coins a price of 100 passes and leaves 0, while a price of 101 fails.
    if (coins < toolData->CoinPrice) {
        if (InfoBox* box = InfoBox::Instance())
            box->Show("Not enough coins!");
        else
            Debug::Log("Not enough coins! (no message popup in this scene)");
        Invoke(onFailed);
        return;
    }
    PrefsManager::SetToolUnlockStatus(toolData->ID, true);
    toolData->Locked = false;
    PrefsManager::SetCoinCount(coins - toolData->CoinPrice);
    UpdateCoinTexts();
    Invoke(onSuccess);
}

void Shop::Receive1000Coins() {
    AddCoins(1000);
    UpdateCoinTexts();
}

void Shop::UpdateCoinTexts() {
    for (CoinText* text : PersonalUtility::FindComponentsInScene<CoinText>()) text->UpdateText();
}

void Shop::AddCoins(int count) {
    // Summed in 64 bits, since int addition past its range is undefined: 2147483000 plus 1000
    // gives 2147484000 here and is stored as 2147483647.
    const std::int64_t sum = std::int64_t{PrefsManager::GetCoinCount()} + count;
    constexpr std::int64_t kMost = std::numeric_limits<int>::max();
    constexpr std::int64_t kLeast = std::numeric_limits<int>::min();
    PrefsManager::SetCoinCount(static_cast<int>(sum > kMost ? kMost : sum < kLeast ? kLeast : sum));
}

#pragma once
// The coin service: buying a tool, crediting coins and refreshing every coin
// label of the active scene. Stateless; the balance lives in the preference
// store.

#include <memory>

#include "platform/event.h"

struct ToolData;

class Shop {
public:
    // Buys the tool when the balance covers its price (equal suffices):
    // marks it owned, takes the price and refreshes the labels, then calls
    // onSuccess. Otherwise tells the player "Not enough coins!" and calls
    // onFailed. Either callback may be absent. A tool already owned is never
    // charged again: nothing changes but its in-memory lock, and onSuccess
    // runs, since the tool is the caller's as it wanted.
    static void BuyTool(const std::shared_ptr<ToolData>& toolData, Callback onSuccess, Callback onFailed);
    // Credits 1000 coins (the reward of a coin video) and refreshes the labels.
    static void Receive1000Coins();
    // Calls UpdateText on every CoinText of the active scene, inactive ones
    // included; labels under persistent objects are left alone.
    static void UpdateCoinTexts();
    // Adds coins to the balance. The balance stops at the largest int
    // instead of wrapping round to a negative number.
    static void AddCoins(int count);
};

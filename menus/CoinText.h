#pragma once
// A label that shows the coin balance. It refreshes each time it becomes
// active and whenever Shop::UpdateCoinTexts runs, so a label carrying it
// follows every purchase and reward.
//
// A coin burst that counts the label up coin by coin holds it while the
// coins fly: a refresh asked for meanwhile (a reward paid mid-burst) is kept
// and carried out when the burst lets go, so the count never jumps back
// below what it showed.

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

class CoinText : public Component {
public:
    // The label; when not set, the label on the same object (cached on first use).
    Ref<Text> _coinText;

    // Shows the balance in plain decimal digits.
    void UpdateText();
    // The balance as every coin label shows it: plain decimal digits, a
    // leading minus sign when negative, no grouping.
    static std::string BalanceText();
    // The label this component writes, or null.
    Text* Label();

    // While held, UpdateText only remembers that it was asked.
    void Hold();
    // Ends a hold; a refresh asked for during it runs now.
    void Release();
    bool held() const { return held_; }

    std::string TypeName() const override { return "CoinText"; }

protected:
    void OnEnable() override;

private:
    bool held_ = false;
    bool refreshOwed_ = false;
};

/*
 * Writes the stored balance into a label or, during a hold, leaves a mark that the release turns
 * into a single write.
 */
#include "menus/CoinText.h"

#include <string>

#include "data/PrefsManager.h"

Text* CoinText::Label() {
    if (!_coinText) _coinText = GetComponent<Text>();
    return _coinText.Get();
}

void CoinText::UpdateText() {
    if (held_) {
        refreshOwed_ = true;
        return;
    }
    if (Text* label = Label()) label->SetText(BalanceText());
}

std::string CoinText::BalanceText() { return std::to_string(PrefsManager::GetCoinCount()); }

void CoinText::Hold() { held_ = true; }

void CoinText::Release() {
    // Cleared before UpdateText runs, which would otherwise still see the hold and only set the
    // mark again.
    held_ = false;
    if (refreshOwed_) {
        refreshOwed_ = false;
        UpdateText();
    }
}

void CoinText::OnEnable() { UpdateText(); }

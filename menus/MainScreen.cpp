/*
 * Takes its text from CoinText, so both kinds of label read alike.
 */
#include "menus/MainScreen.h"

#include "menus/CoinText.h"

void MainScreen::OnEnable() {
    if (Text* label = _CoinText.Get()) label->SetText(CoinText::BalanceText());
}

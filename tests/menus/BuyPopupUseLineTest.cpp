// The buy popup says what the tool is good at, in a line of its own between
// the balance and the Buy button.

#include <gtest/gtest.h>

#include "tests/menus/GamePanelsFixture.h"

namespace {

TEST_F(GamePanels, TheBuyPopupSaysWhatTheToolIsGoodAtClearOfTheBalanceAndTheBuyButton) {
    Open();
    Tap("Canvas/SafeArea/Carve/Tools/Row/ChiselRound");
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    const std::string card = "Canvas/BuyToolPanel/SafeArea/Panel/";
    Text* use = At(card + "Use")->GetComponent<Text>();
    EXPECT_EQ(use->text(), "Round nose: smooth hollows and curves");
    const Rect line = static_cast<RectTransform*>(use->transform())->screenRect();
    const Rect buy = static_cast<RectTransform*>(At(card + "BuyButton")->transform())->screenRect();
    const Rect balance = static_cast<RectTransform*>(At(card + "Balance")->transform())->screenRect();
    EXPECT_GE(line.y, buy.yMax()) << "the line runs into the Buy button";
    EXPECT_LE(line.yMax(), balance.y) << "the line runs into the balance";
}

}  // namespace

// Paint colours beyond the first six are sold like tools: shown locked with
// their price in the paint strip, bought through the buy popup with its
// rules, and kept across a restart.

#include <gtest/gtest.h>

#include "data/PrefsManager.h"
#include "data/ToolData.h"
#include "framework/InfoBox.h"
#include "menus/ColorToolButton.h"
#include "tests/ads/FakeAdapter.h"
#include "tests/menus/GamePanelsFixture.h"

namespace {

constexpr const char* kTeal = "Canvas/SafeArea/Paint/Colors/Row/Color7";  // the second colour on sale

TEST_F(GamePanels, TheFirstSixColoursAreFreeAndTheRestShowTheirLockAndPrice) {
    Open();
    ToPaintStage();
    for (int i = 0; i < 12; ++i) {
        const std::string dot = "Canvas/SafeArea/Paint/Colors/Row/Color" + std::to_string(i);
        SCOPED_TRACE(dot);
        ASSERT_NE(At(dot), nullptr);
        EXPECT_EQ(At(dot + "/Lock")->activeSelf(), i >= 6);
        if (i >= 6) {
            EXPECT_EQ(At(dot + "/Lock/Price")->GetComponent<Text>()->text(), std::to_string(150 + 50 * (i - 6)));
        }
    }
}

// One coin short: the popup stays under "Not enough coins!" and the colour
// stays locked, the paint colour unchanged. Exactly enough: bought, the
// lock goes, and the next tap paints with it. After a restart it is still
// bought.
TEST_F(GamePanels, AColourOnSaleIsBoughtThroughTheBuyPopupAndKept) {
    for (const bool enough : {false, true}) {
        SCOPED_TRACE(enough ? "exactly enough" : "one coin short");
        TempDataDir fresh;
        HeadlessApp run;
        PrefsManager::SetCoinCount(enough ? 200 : 199);
        ASSERT_NO_FATAL_FAILURE(Boot(run));
        for (const char* next : {"Canvas/SafeArea/Carve/Next", "Canvas/SafeArea/Smooth/Next", "Canvas/SafeArea/Polish/Next"}) {
            ASSERT_TRUE(run.Tap(next));
            run.StepFrames(1);
        }
        run.StepFrames(3);
        WoodCuttingController* lathe = WoodCuttingController::Instance();
        const Color before = lathe->PaintColor;
        ASSERT_TRUE(run.Tap(kTeal));
        run.StepFrames(1);
        BuyToolPanel* buy = BuyToolPanel::Instance();
        ASSERT_TRUE(buy->gameObject()->activeSelf()) << "a locked colour opens the buy popup";
        EXPECT_EQ(buy->toolToBuy()->ID, "PaintColor8");
        EXPECT_EQ(buy->toolToBuy()->CoinPrice, 200);
        EXPECT_EQ(FindObjectByPath("Canvas/BuyToolPanel/SafeArea/Panel/Title")->GetComponent<Text>()->text(),
                  "Unlock this colour");
        EXPECT_EQ(lathe->PaintColor, before) << "a locked colour paints nothing";
        ASSERT_TRUE(run.Tap("Canvas/BuyToolPanel/SafeArea/Panel/BuyButton"));
        run.StepFrames(1);
        EXPECT_EQ(buy->gameObject()->activeSelf(), !enough);
        EXPECT_EQ(MessageShown(), enough ? "" : "Not enough coins!");
        EXPECT_EQ(FindObjectByPath(std::string(kTeal) + "/Lock")->activeSelf(), !enough);
        EXPECT_EQ(PrefsManager::GetCoinCount(), enough ? 0 : 199);
        if (!enough) continue;
        ASSERT_TRUE(run.Tap(kTeal));
        run.StepFrames(2);
        const Color teal = FindObjectByPath(kTeal)->GetComponent<ColorToolButton>()->color();
        EXPECT_EQ(lathe->PaintColor, teal);
        PlayerPrefs::Reload();
        EXPECT_TRUE(PrefsManager::GetToolUnlockStatus("PaintColor8"));
    }
}

}  // namespace

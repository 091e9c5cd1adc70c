// The game scene's tool panels: lock badges from the bought flag, the buy
// popup a locked tool opens, buying in it, and the paint colours.

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "data/PersistentData.h"
#include "data/PrefsManager.h"
#include "engine/adsim/AdSim.h"
#include "data/ToolData.h"
#include "framework/InfoBox.h"
#include "menus/ColorToolButton.h"
#include "menus/ShopButton.h"
#include "tests/menus/GamePanelsFixture.h"
#include "tools/ChiselTool.h"
#include "scenes/PersistentObjects.h"
#include "tests/ads/FakeAdapter.h"
#include "tools/PaintTool.h"

namespace {

constexpr const char* kRound = "Canvas/SafeArea/Carve/Tools/Row/ChiselRound";
constexpr const char* kPointed = "Canvas/SafeArea/Carve/Tools/Row/ChiselPointed";
constexpr const char* kRoundBadge = "Canvas/SafeArea/Carve/Tools/Row/ChiselRound/Lock";
constexpr int kRoundPrice = 300;

// The round chisel's data says locked; the flag in the preference store decides.
TEST_F(GamePanels, TheLockBadgeFollowsTheBoughtFlagAndABoughtToolIsEquipped) {
    struct Case {
        const char* name;
        bool bought;
    };
    for (const Case c : {Case{"not bought", false}, Case{"bought", true}}) {
        SCOPED_TRACE(c.name);
        TempDataDir fresh;
        HeadlessApp run;
        PrefsManager::SetToolUnlockStatus("ChiselRound", c.bought);
        ASSERT_NO_FATAL_FAILURE(Boot(run));
        GameObject* badge = FindObjectByPath(kRoundBadge);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->activeSelf(), !c.bought);
        ASSERT_TRUE(run.Tap(kRound));
        run.StepFrames(1);
        GameObject* held = WoodCuttingController::Instance()->ActiveTool.Get();
        EXPECT_EQ(held != nullptr, c.bought) << "a tap on the tool equipped it: " << (held != nullptr);
        EXPECT_EQ(BuyToolPanel::Instance()->gameObject()->activeSelf(), !c.bought);
    }
}

TEST_F(GamePanels, ALockedToolOpensTheBuyPopupForItAndLeavesTheLathesTool) {
    Open();
    Tap(kPointed);
    GameObject* held = wood->ActiveTool.Get();
    ASSERT_NE(held, nullptr);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    Tap(kRound);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    ASSERT_NE(popup->toolToBuy(), nullptr);
    EXPECT_EQ(popup->toolToBuy()->ID, "ChiselRound");
    EXPECT_EQ(wood->ActiveTool.Get(), held) << "the locked tap changed the tool on the lathe";
    EXPECT_EQ(FindObjectsOfType<Tool>().size(), 1u);
    // The entry shows the tool's price.
    Text* price = popup->_ShopButton->_CostText.Get();
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->text(), std::to_string(kRoundPrice));
}

// Exactly the price buys the tool: the popup closes, the badge goes, the
// lathe keeps its tool. One coin short: "Not enough coins!" over the popup,
// which stays, and nothing changes.
TEST_F(GamePanels, BuyingInThePopupWithExactlyEnoughOrOneCoinShort) {
    struct Case {
        const char* name;
        int coins;
        bool bought;
    };
    for (const Case c : {Case{"exactly enough", kRoundPrice, true}, Case{"one coin short", kRoundPrice - 1, false}}) {
        SCOPED_TRACE(c.name);
        TempDataDir fresh;
        HeadlessApp run;
        PrefsManager::SetCoinCount(c.coins);
        ASSERT_NO_FATAL_FAILURE(Boot(run));
        WoodCuttingController* lathe = WoodCuttingController::Instance();
        ASSERT_TRUE(run.Tap(kPointed));
        run.StepFrames(1);
        GameObject* held = lathe->ActiveTool.Get();
        ASSERT_TRUE(run.Tap(kRound));
        run.StepFrames(1);
        BuyToolPanel* buy = BuyToolPanel::Instance();
        ASSERT_TRUE(buy->gameObject()->activeSelf());
        ASSERT_TRUE(run.Tap("Canvas/BuyToolPanel/SafeArea/Panel/BuyButton"));
        run.StepFrames(1);
        EXPECT_EQ(buy->gameObject()->activeSelf(), !c.bought);
        EXPECT_EQ(FindObjectByPath(kRoundBadge)->activeSelf(), !c.bought);
        EXPECT_EQ(PrefsManager::GetToolUnlockStatus("ChiselRound"), c.bought);
        EXPECT_EQ(PrefsManager::GetCoinCount(), c.bought ? 0 : c.coins);
        EXPECT_EQ(lathe->ActiveTool.Get(), held) << "buying equipped the tool";
        InfoBox* message = InfoBox::Instance();
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->gameObject()->activeSelf(), !c.bought);
        if (!c.bought) {
            EXPECT_EQ(message->infoText->text(), "Not enough coins!");
        }
        // The popup's balance follows the purchase.
        EXPECT_EQ(FindObjectByPath("Canvas/BuyToolPanel/SafeArea/Panel/Balance/CoinText")->GetComponent<Text>()->text(),
                  std::to_string(c.bought ? 0 : c.coins));
        if (c.bought) {
            ASSERT_TRUE(run.Tap(kRound));
            run.StepFrames(1);
            EXPECT_NE(lathe->ActiveTool.Get(), held) << "the bought tool is not picked by its button";
        }
    }
}

// The popup's entry only presents the tool: a tap on it buys nothing, and
// Buy, tapped twice before the popup has gone, charges once.
TEST_F(GamePanels, TheBuyPopupChargesOnce) {
    Open([] { PrefsManager::SetCoinCount(2 * kRoundPrice + 50); });
    Tap(kRound);
    ASSERT_TRUE(popup->gameObject()->activeSelf());
    Tap("Canvas/BuyToolPanel/SafeArea/Panel/Entry");
    EXPECT_EQ(PrefsManager::GetCoinCount(), 2 * kRoundPrice + 50) << "a tap on the entry bought the tool";
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    ASSERT_TRUE(app.Tap("Canvas/BuyToolPanel/SafeArea/Panel/BuyButton"));
    popup->Button_Buy();  // a second tap arriving in the same frame
    app.StepFrames(1);
    EXPECT_EQ(PrefsManager::GetCoinCount(), kRoundPrice + 50);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(GamePanels, AColourTapRecoloursThePaintToolOnTheLatheAtOnce) {
    Open();
    ToPaintStage();
    Tap("Canvas/SafeArea/Paint/Tools/Row/PaintBrush");
    auto* brush = FindObjectOfType<PaintTool>();
    ASSERT_NE(brush, nullptr);
    ASSERT_TRUE(app.Tap("Canvas/SafeArea/Paint/Colors/Row/Color1"));  // no frame between
    const Color red = FindObjectByPath("Canvas/SafeArea/Paint/Colors/Row/Color1")->GetComponent<ColorToolButton>()->color();
    EXPECT_GT(red.r, 0.8f);
    EXPECT_LT(red.g, 0.3f);
    EXPECT_EQ(wood->PaintColor, red);
    EXPECT_EQ(brush->_PaintLayer->color, red);
    EXPECT_EQ(FindObjectOfType<PaintTool>(), brush) << "the brush on the lathe was replaced";
}

// With no paint tool on the lathe a colour tap equips the paint tool, which
// starts white and takes the colour one frame later. The carve stage's
// buttons are shown too, before the paint stage's: the first tool button of
// the scene is a chisel's, and the tap must not equip it.
TEST_F(GamePanels, AColourTapWithNoPaintToolEquipsThePaintToolAndColoursItAFrameLater) {
    struct Case {
        const char* name;
        bool chiselsShown;
    };
    for (const Case c : {Case{"paint stage", false}, Case{"chisels shown first", true}}) {
        SCOPED_TRACE(c.name);
        TempDataDir fresh;
        HeadlessApp run;
        ASSERT_NO_FATAL_FAILURE(Boot(run));
        for (const char* next : {"Canvas/SafeArea/Carve/Next", "Canvas/SafeArea/Smooth/Next", "Canvas/SafeArea/Polish/Next"}) {
            ASSERT_TRUE(run.Tap(next));
            run.StepFrames(1);
        }
        if (c.chiselsShown) FindObjectByPath("Canvas/SafeArea/Carve")->SetActive(true);
        run.StepFrames(3);
        WoodCuttingController* lathe = WoodCuttingController::Instance();
        ASSERT_EQ(lathe->ActiveTool.Get(), nullptr);
        ASSERT_TRUE(run.Tap("Canvas/SafeArea/Paint/Colors/Row/Color3"));
        const Color green = FindObjectByPath("Canvas/SafeArea/Paint/Colors/Row/Color3")->GetComponent<ColorToolButton>()->color();
        GameObject* held = lathe->ActiveTool.Get();
        ASSERT_NE(held, nullptr) << "the colour tap equipped nothing";
        EXPECT_EQ(held->GetComponent<ChiselTool>(), nullptr) << "the colour tap equipped a chisel";
        auto* brush = held->GetComponent<PaintTool>();
        ASSERT_NE(brush, nullptr);
        run.StepFrames(1);
        EXPECT_EQ(lathe->PaintColor, green);
        EXPECT_EQ(brush->_PaintLayer->color, green);
        run.StepFrames(2);
        EXPECT_EQ(lathe->PaintColor, green);
    }
}

// Whether a player's tap on the middle of the control at `path` reaches it,
// rather than whatever lies over it there.
bool Tappable(const std::string& path) {
    GameObject* target = FindObjectByPath(path);
    if (!target || !target->activeInHierarchy()) return false;
    const Rect r = static_cast<RectTransform*>(target->transform())->screenRect();
    const std::vector<GameObject*> hits = EventSystem::RaycastAll({r.x + r.width / 2, r.y + r.height / 2});
    if (hits.empty()) return false;
    for (Transform* t = hits.front()->transform(); t; t = t->parent())
        if (t->gameObject() == target) return true;
    return false;
}

// The authored chisels overflow the carve panel: it starts at its left end
// with only the right arrow shown (nothing lies to the left, and the first
// buttons are free to tap); the right arrow brings the buttons on the right
// into view and the left one shows, which takes the strip back.
TEST_F(GamePanels, TheArrowsOfAnOverflowingPanelStepItTowardsTheirSide) {
    AndroidManager::ResetForTesting();
    RegisterGame(GameStart{});
    ASSERT_TRUE(app.world().Boot("SampleScene", PreludeFor("SampleScene")));
    auto chisels = PersistentData::Instance()->ToolDataHolder->FindCategory("Chisel");
    ASSERT_NE(chisels, nullptr);
    ASSERT_GT(chisels->ToolDatas.size(), 3u);
    app.StepFrames(4);
    auto* strip = At("Canvas/SafeArea/Carve/Tools")->GetComponent<ScrollRect>();
    EXPECT_FALSE(Shown("Canvas/SafeArea/Carve/Tools/LeftArrow"));
    ASSERT_TRUE(Shown("Canvas/SafeArea/Carve/Tools/RightArrow"));
    EXPECT_NEAR(strip->horizontalNormalizedPosition(), 0.0f, 1e-3f);
    for (const char* id : {"ChiselPointed", "ChiselRound"})
        EXPECT_TRUE(Tappable(std::string("Canvas/SafeArea/Carve/Tools/Row/") + id)) << id;
    Tap("Canvas/SafeArea/Carve/Tools/RightArrow");
    app.StepSeconds(1.0f);
    const float stepped = strip->horizontalNormalizedPosition();
    EXPECT_GT(stepped, 0.1f) << "the right arrow did not move the strip towards its right end";
    ASSERT_TRUE(Shown("Canvas/SafeArea/Carve/Tools/LeftArrow"));
    Tap("Canvas/SafeArea/Carve/Tools/LeftArrow");
    app.StepSeconds(1.0f);
    EXPECT_LT(strip->horizontalNormalizedPosition(), stepped - 0.1f);
}

// Coins for a video in the popup: the labels are refreshed at once with the
// unchanged balance, the reward arrives when the video has been watched, and
// then the tool can be bought.
TEST_F(GamePanels, TheCoinVideoInThePopupPaysAThousandCoinsThatBuyTheTool) {
    // The simulated network on a clock the test moves, put back however the test ends.
    struct ManualAds {
        ManualAds() {
            AdSim::SetManualClock(true);
            AdSim::Configure({.latency = 0.0, .fill = 1.0, .duration = 5.0, .close = AdSim::CloseMode::End});
        }
        ~ManualAds() {
            AdSim::Configure({});
            AdSim::SetManualClock(false);
        }
    } ads;
    auto watch = [this](double seconds) {
        AdSim::Advance(seconds);
        AdSim::Settle();
        app.StepFrames(2);
    };
    Open();
    watch(0);
    AdManager::Instance()->LoadRewardedVideoAd();
    watch(0);
    Tap(kRound);
    Text* balance = At("Canvas/BuyToolPanel/SafeArea/Panel/Balance/CoinText")->GetComponent<Text>();
    balance->SetText("stale");
    Tap("Canvas/BuyToolPanel/SafeArea/Panel/MoreCoinsButton");
    EXPECT_EQ(balance->text(), "0") << "the labels were not refreshed when the video was asked for";
    ASSERT_TRUE(AdSim::Overlay()) << "no video on screen";
    watch(5.5);
    EXPECT_FALSE(AdSim::Overlay());
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1000);
    EXPECT_EQ(balance->text(), "1000");
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    Tap("Canvas/BuyToolPanel/SafeArea/Panel/BuyButton");
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1000 - kRoundPrice);
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

// In landscape a bottom banner takes over a quarter of the height: the buy
// popup's card stays wholly above it, and comes back down without one.
TEST(BuyPopupLayout, TheCardStandsAboveABottomBanner) {
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {960, 540}};
    for (Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        TempDataDir dataDir;
        HeadlessApp app(1.0f / 60.0f, size.width, size.height);
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        FakeAdapter* fake = nullptr;
        ASSERT_TRUE(app.world().Boot("SampleScene", PreludeWithTestAds(fake)));
        app.StepFrames(4);
        ASSERT_TRUE(app.Tap(kRound));
        app.StepFrames(1);
        auto cardBottom = [] {
            return static_cast<RectTransform*>(FindObjectByPath("Canvas/BuyToolPanel/SafeArea/Panel")->transform())->screenRect().y;
        };
        const float without = cardBottom();
        fake->bottomBannerHeight = static_cast<float>(size.width) * 50.0f / 320.0f;
        app.StepFrames(2);
        EXPECT_GE(cardBottom(), fake->bottomBannerHeight);
        fake->bottomBannerHeight = 0.0f;
        app.StepFrames(2);
        EXPECT_NEAR(cardBottom(), without, 0.5f);
    }
}

}  // namespace

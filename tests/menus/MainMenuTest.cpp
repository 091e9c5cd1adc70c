// The main menu scene: its start, the two screens and their coin labels,
// buying in the shop, coins for a video, and Play.

#include <gtest/gtest.h>

#include <string>

#include "data/ToolData.h"
#include "framework/LoadingScreen.h"
#include "framework/SettingsManager.h"
#include "menus/ShopButton.h"
#include "scenes/ToolTemplates.h"
#include "tests/menus/MainMenuFixture.h"

namespace {

using MainMenu = MainMenuFixture;

// The body boots nothing itself, so the fixture must already have the menu running; the first
// checks therefore see what the start alone did, one banner request and one rewarded load.
TEST_F(MainMenu, StartsAt60FramesWithTheBalanceABannerEverySixSecondsAndTheOverlayLetGo) {
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    EXPECT_TRUE(At("Canvas/SafeArea/MainScreen")->activeSelf());
    EXPECT_FALSE(At("Canvas/SafeArea/ShopScreen")->activeSelf());
    EXPECT_EQ(MainCoins(), std::to_string(kStartCoins));
    ASSERT_EQ(ads->calls.banners.size(), 1u);
    EXPECT_EQ(ads->calls.banners[0], BannerPosition::Bottom);
    EXPECT_EQ(ads->calls.rewardedLoads, 1) << "a video is loading for the shop";
    ASSERT_NE(LoadingScreen::Instance(), nullptr);
    EXPECT_TRUE(LoadingScreen::Instance()->canClose);
    // The extra 0.1 second carries the clock safely past the six-second mark, giving request two.
    // The later 6.0 seconds end at 12.1, past the twelve-second mark, giving request three.
    app.StepSeconds(6.1f);
    EXPECT_EQ(ads->calls.banners.size(), 2u);
    // The banner keeps coming while the shop shows.
    Press("Canvas/SafeArea/MainScreen/ShopButton");
    app.StepSeconds(6.0f);
    EXPECT_EQ(ads->calls.banners.size(), 3u);
}

TEST_F(MainMenu, SettingsOpensTheSettingsPopup) {
    Press("Canvas/SafeArea/MainScreen/SettingsButton");
    ASSERT_NE(SettingsManager::Instance(), nullptr);
    EXPECT_TRUE(SettingsManager::Instance()->gameObject()->activeInHierarchy());
}

TEST_F(MainMenu, TheShopListsEveryToolOnSaleOnceEachTimeItOpens) {
    std::vector<std::string> expected;
    // The list comes from ToolsOnSale() itself, so a tool added to the data needs no change here.
    // The vectors are compared element by element, so the order in the shop counts as well as the
    // set.
    for (const auto& tool : ToolsOnSale()) expected.push_back(tool->ID);
    // With no tools on sale an empty shop would match an empty list and the test would prove
    // nothing.
    ASSERT_FALSE(expected.empty());
    // One opening could not show leftovers. A shop that added entries without removing the old
    // ones would list every tool twice on the second opening and three times on the third.
    for (int opening = 1; opening <= 3; ++opening) {
        Press("Canvas/SafeArea/MainScreen/ShopButton");
        EXPECT_FALSE(At("Canvas/SafeArea/MainScreen")->activeSelf()) << "the two screens never show together";
        EXPECT_EQ(Entries(), expected) << "opening " << opening;
        app.StepFrames(1);  // the old entries are gone for good at the frame's end
        EXPECT_EQ(At("Canvas/SafeArea/ShopScreen/Items")->transform()->childCount(), static_cast<int>(expected.size()));
        Press("Canvas/SafeArea/ShopScreen/BackButton");
        EXPECT_TRUE(At("Canvas/SafeArea/MainScreen")->activeSelf());
        EXPECT_FALSE(At("Canvas/SafeArea/ShopScreen")->activeSelf());
    }
}

// Each tile names its tool, between the picture and the price, in words a
// player reads; the label fits its tile.
TEST_F(MainMenu, EveryShopTileNamesItsTool) {
    Press("Canvas/SafeArea/MainScreen/ShopButton");
    app.StepFrames(1);
    // The first of each pair is the tool's ID, which is also the name of the tile's object and so
    // part of its path; the second is the text expected on it.
    const std::pair<const char*, const char*> names[] = {{"ChiselRound", "Round chisel"},
                                                         {"ChiselFlat", "Flat chisel"}};
    for (const auto& [id, title] : names) {
        const std::string tile = std::string("Canvas/SafeArea/ShopScreen/Items/") + id;
        Text* name = Label(tile + "/Name");
        ASSERT_NE(name, nullptr) << tile;
        EXPECT_EQ(name->text(), title);
        Rect label = static_cast<RectTransform*>(name->transform())->screenRect();
        Rect card = static_cast<RectTransform*>(At(tile)->transform())->screenRect();
        // This only places the label's box within the tile's left and right edges. The next check
        // lays the text out at the box's own size, because a box inside the tile can still hold
        // words too long for it.
        EXPECT_TRUE(label.x >= card.x && label.xMax() <= card.xMax()) << tile;
        EXPECT_TRUE(name->Layout(static_cast<RectTransform*>(name->transform())->size()).fits) << tile;
        Rect plate = static_cast<RectTransform*>(At(tile + "/Plate")->transform())->screenRect();
        Rect cost = static_cast<RectTransform*>(At(tile + "/Cost")->transform())->screenRect();
        // Screen y grows upward here: the label's top must stay under the picture's bottom edge,
        // and its bottom over the price's top edge. Half a pixel of overlap is allowed for edges
        // that touch, so with the picture starting at y 100 a label top of 100.4 passes and 100.6
        // fails.
        EXPECT_LE(label.yMax(), plate.y + 0.5f) << tile << ": the name runs into the picture";
        EXPECT_GE(label.y, cost.yMax() - 0.5f) << tile << ": the name runs into the price";
    }
    EXPECT_EQ(ToolTitle("ChiselSkew"), "ChiselSkew") << "a tool with no name here reads as its ID";
}

// Buying by tapping a tile: exactly enough coins leaves 0, one short changes
// nothing but the message, a free tool is had with no coins.
TEST_F(MainMenu, BuyingATileTakesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        const char* name;
        int balance;
        int priceChange;  // added to the authored price
        bool bought;
    };
    // The pointer leads to the tool the shop itself sells, so a price or lock changed through it
    // reaches the tiles. That is what lets the rows set their own price, and why it must be put
    // back at the end.
    const auto tool = ToolsOnSale().front();
    const int authored = tool->CoinPrice;
    const std::string entry = "Canvas/SafeArea/ShopScreen/Items/" + tool->ID;
    // With an authored price of 300 the rows are 300 coins against 300, 299 against 300, and 0
    // against 0.
    const Case cases[] = {
        {"exactly enough", authored, 0, true},
        {"one coin short", authored - 1, 0, false},
        {"free with no coins", 0, -authored, true},
    };
    for (const Case& c : cases) {
        tool->CoinPrice = authored + c.priceChange;
        // A row that buys leaves the tool owned, so both the lock in memory and the stored flag
        // are reset. With the flag left set, the next row's tile would show as owned and ignore
        // its tap.
        tool->Locked = true;
        PrefsManager::SetToolUnlockStatus(tool->ID, false);
        PrefsManager::SetCoinCount(c.balance);
        // A message left open by an earlier row would be read as this row's. The popup may not
        // exist yet, hence the null test.
        if (InfoBox::Instance()) InfoBox::Instance()->HidePopup();
        // The shop opens only after price, lock and balance are set, since a tile takes its look
        // when the shop fills its list. The button is looked up after this press because each
        // opening makes new entries.
        Press("Canvas/SafeArea/MainScreen/ShopButton");
        Press(entry);
        auto* button = At(entry)->GetComponent<ShopButton>();
        // In both rows that buy, the balance equals the price, so what remains is 0; a refused buy
        // leaves the whole balance. A new row with coins to spare would need the price subtracted
        // here.
        const int left = c.bought ? 0 : c.balance;
        EXPECT_EQ(PrefsManager::GetCoinCount(), left) << c.name;
        EXPECT_EQ(PrefsManager::GetToolUnlockStatus(tool->ID), c.bought) << c.name;
        EXPECT_EQ(tool->Locked, !c.bought) << c.name;
        EXPECT_EQ(MessageShown(), c.bought ? "" : "Not enough coins!") << c.name;
        EXPECT_EQ(button->_CheckMark->activeSelf(), c.bought) << c.name;
        EXPECT_EQ(button->_CostText->gameObject()->activeSelf(), !c.bought) << c.name;
        EXPECT_EQ(ShopCoins(), std::to_string(left)) << c.name;
        // A refused buy refreshes no labels, so the main one is checked only after a purchase
        // here. After Back it is checked in every row, because returning refreshes it.
        if (c.bought) {
            EXPECT_EQ(MainCoins(), std::to_string(left)) << c.name << ": the hidden main label follows a buy";
        }
        if (InfoBox::Instance()) InfoBox::Instance()->HidePopup();
        Press("Canvas/SafeArea/ShopScreen/BackButton");
        EXPECT_EQ(MainCoins(), std::to_string(left)) << c.name;
    }
    // The tool data is shared beyond this test, so the authored price goes back.
    tool->CoinPrice = authored;
}

TEST_F(MainMenu, AnOwnedToolShowsItsCheckWithoutAPriceAndIgnoresTaps) {
    const auto tool = ToolsOnSale().back();
    PrefsManager::SetToolUnlockStatus(tool->ID, true);
    PrefsManager::SetCoinCount(100000);
    Press("Canvas/SafeArea/MainScreen/ShopButton");
    const std::string entry = "Canvas/SafeArea/ShopScreen/Items/" + tool->ID;
    // The last tool on sale is on the last page.
    for (int page = 0; page < 20 && !At(entry)->activeInHierarchy(); ++page)
        Press("Canvas/SafeArea/ShopScreen/Pages/NextPage");
    EXPECT_TRUE(At(entry + "/Owned")->activeInHierarchy());
    EXPECT_FALSE(At(entry + "/Cost")->activeInHierarchy());
    Press(entry);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 100000);
    EXPECT_EQ(MessageShown(), "");
}

// The labels show the unchanged balance at once when a video is asked for,
// and 1000 more when its reward arrives; the hidden main label too.
TEST_F(MainMenu, CoinsForAVideoRefreshAtOnceAndAgainOnTheReward) {
    PrefsManager::SetCoinCount(50);
    Press("Canvas/SafeArea/MainScreen/ShopButton");
    // Opening the shop has already written 50, so without this marker a video request that
    // refreshed nothing would still pass.
    Label("Canvas/SafeArea/ShopScreen/Coins/CoinText")->SetText("stale");
    Label("Canvas/SafeArea/MainScreen/Coins/CoinText")->SetText("stale");
    Press("Canvas/SafeArea/ShopScreen/VideoButton");
    EXPECT_EQ(ads->calls.rewardedShows, 1);
    EXPECT_EQ(ShopCoins(), "50");
    EXPECT_EQ(MainCoins(), "50");
    // Time alone must not pay: the second passes with the video asked for but no reward given.
    // Only ExecuteReward() below turns 50 into 1050.
    app.StepSeconds(1.0f);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 50) << "no reward, no coins";
    ads->ExecuteReward();
    app.StepFrames(1);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1050);
    EXPECT_EQ(ShopCoins(), "1050");
    EXPECT_EQ(MainCoins(), "1050");

    // With the ad manager not set up: the player is told, nothing is paid,
    // and the labels still show the balance.
    ads->Initialized = false;
    Label("Canvas/SafeArea/ShopScreen/Coins/CoinText")->SetText("stale");
    Press("Canvas/SafeArea/ShopScreen/VideoButton");
    EXPECT_EQ(MessageShown(), "Problem with ad provider.");
    // The count is still the 1 from the first request, so the second press never reached the show
    // call.
    EXPECT_EQ(ads->calls.rewardedShows, 1);
    EXPECT_EQ(ShopCoins(), "1050");
}

TEST_F(MainMenu, OpeningTheShopAndComingBackRefreshesTheMainCoinLabel) {
    Press("Canvas/SafeArea/MainScreen/ShopButton");
    PrefsManager::SetCoinCount(777);  // changed behind the labels' back
    Press("Canvas/SafeArea/ShopScreen/BackButton");
    EXPECT_EQ(MainCoins(), "777");
    // Storing a balance refreshes no label by itself, so 888 can only appear through the opening
    // of the shop, as 777 did through the way back.
    PrefsManager::SetCoinCount(888);
    Press("Canvas/SafeArea/MainScreen/ShopButton");
    EXPECT_EQ(ShopCoins(), "888");
}

TEST_F(MainMenu, PlayStopsTheBannerAndHidesItBeforeTheOverlayShowsThenLoadsTheLevelSelect) {
    // Play loads the scene by name, so one must be registered. A scene already registered under
    // that name is kept.
    if (!SceneManager::HasScene("LevelSelect"))
        SceneManager::RegisterScene("LevelSelect", [] { GameObject::Create("LevelSelectStandIn"); });
    LoadingScreen* loading = LoadingScreen::Instance();
    ASSERT_NE(loading, nullptr);
    // These starting values would fail the checks below, so a handler that never ran cannot pass
    // for a correct order.
    int hidesAtOpen = -1;
    bool routineAtOpen = true;
    int opens = 0;
    // The state is recorded inside the open event because after the press both steps are done and
    // their order can no longer be told. The handler holds references to locals, so it is
    // unsubscribed before they go out of scope.
    const int token = loading->OnOpen.Subscribe([&] {
        ++opens;
        hidesAtOpen = ads->calls.hides;
        routineAtOpen = manager->_loadBannerRoutine.IsRunning();
    });
    // If the routine were not running before Play, finding it stopped later would mean nothing.
    ASSERT_TRUE(manager->_loadBannerRoutine.IsRunning());
    Press("Canvas/SafeArea/MainScreen/PlayButton");
    loading->OnOpen.Unsubscribe(token);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(hidesAtOpen, 1) << "the banner is hidden before the overlay shows";
    EXPECT_FALSE(routineAtOpen) << "the banner routine is stopped before the overlay shows";
    // No banner request from the menu while it is still up behind the
    // overlay (the level select asks for its own once it shows).
    const std::size_t banners = ads->calls.banners.size();
    // The cap ends the loop if the scene never changes, and the check after it then fails. The
    // count is compared before each step, so a request made in the very frame that brings in the
    // new scene is not held against the menu.
    for (int frame = 0; frame < 600 && SceneManager::GetActiveScene().name() == "MainMenu"; ++frame) {
        EXPECT_EQ(ads->calls.banners.size(), banners) << "a banner request after Play, frame " << frame;
        app.StepFrames(1);
    }
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LevelSelect");
}

}  // namespace

// The level complete panel in the game scene: the percentage, stars, coins,
// unlock and save a play earns, the order in which it shows them, and the
// triple-coins reward.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/PrefsManager.h"
#include "data/SaveLoadManager.h"
#include "platform/audio.h"
#include "platform/storage.h"
#include "menus/Star.h"
#include "menus/CoinText.h"
#include "menus/Shop.h"
#include "tests/level/PanelFixture.h"

namespace {

// A share whose single-precision product with 100 is exactly `product`.
float ShareGiving(float product) {
    // The quotient is rounded to a float, so multiplying it by 100 again can land just beside the
    // wanted product. It is only the starting point of the search below.
    float share = product / 100.0f;
    // Each pass moves the share by one representable float, up while its product is too small and
    // down while it is too large. After 64 steps without an exact hit the last share tried is
    // returned and nothing reports it, so a new product needs checking before a test relies on it.
    for (int step = 0; step < 64 && share * 100.0f != product; ++step)
        share = std::nextafter(share, share * 100.0f < product ? 2.0f : -1.0f);
    return share;
}

// Runs one complete play per row, from a known balance and a locked second level to the finished
// panel. It then compares everything the play leaves behind: the panel's figures, the stored
// coins, the level list and the save file.
TEST_F(PanelTest, APlayEarnsTheStarsCoinsAndUnlockOfItsWholePercentage) {
    struct Case {
        float product;
        int percent, stars, coins;
    };
    // The rows sit on the edges of the star bands. The halves go to the even neighbour: 70.5
    // becomes 70 and fails, 71.5 becomes 72 and passes. 80 still earns one star and 81 two, 90
    // still two and 91 three. Coins are 100 per star.
    const Case cases[] = {
        {70.5f, 70, 0, 0}, {71.5f, 72, 1, 100}, {75.0f, 75, 1, 100}, {80.0f, 80, 1, 100},
        {81.0f, 81, 2, 200}, {90.0f, 90, 2, 200}, {91.0f, 91, 3, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        // GoogleTest calls SetUp once for the whole test, so each row ends the current fixture and
        // builds a new one by hand. The calls stay paired because the framework tears down the
        // last row's. The checks on the locked next level and on the absent save file need this
        // fresh start.
        TearDown();
        SetUp();
        PrefsManager::SetCoinCount(1000);
        Open(1);
        level_->Stars = 3;  // earned before: a new play's stars replace them
        auto next = PersistentData::Instance()->LevelDataHolder->LevelDatas[1];
        ASSERT_TRUE(next->Locked);
        EndLevel(ShareGiving(c.product));
        const bool passed = c.stars > 0;
        while (!panel->_Stars[0]->gameObject()->activeSelf()) app->StepFrames(1);
        // Checked as soon as the first star shows and before RunSequence plays the rest, which
        // ties the fireworks to the end of the count-up.
        EXPECT_EQ(panel->_Fireworks->isPlaying(), passed) << "fireworks at the end of the count-up of a pass";
        RunSequence();
        EXPECT_EQ(PercentText(), std::to_string(c.percent) + "%");
        // The score the panel keeps is the rounded one: 71.5 is held as 72, not only printed that
        // way.
        EXPECT_FLOAT_EQ(panel->percentageScore(), static_cast<float>(c.percent));
        EXPECT_EQ(panel->stars(), c.stars);
        EXPECT_EQ(panel->coinsReceived(), c.coins);
        EXPECT_EQ(PrefsManager::GetCoinCount(), 1000 + c.coins);
        EXPECT_EQ(manager->CoinText->text(), std::to_string(1000 + c.coins)) << "the burst ends at the stored balance";
        // The 3 set before the play makes both outcomes visible: a 72% pass lowers it to 1, while
        // a 70% failure keeps it.
        EXPECT_EQ(level_->Stars, passed ? c.stars : 3) << "a failed play leaves the stars as they were";
        EXPECT_EQ(next->Locked, !passed);
        EXPECT_EQ(Exists("SaveData.json"), passed);
        if (passed) {
            const std::string saved = ReadFile("SaveData.json");
            // The text must equal the list as it stands now, so a save written before the new
            // stars were set would differ and fail here.
            EXPECT_EQ(saved, SaveLoadManager::Serialize(PersistentData::Instance()->LevelDataHolder->LevelDatas));
        }
        EXPECT_EQ(Shown(panel->_NextLevelButtons), passed);
        EXPECT_EQ(Shown(panel->_RestartLevelButtons), !passed);
        EXPECT_EQ(Shown(panel->TripleCoinsControl), passed) << "triple coins belongs to the passed panel only";
        for (int i = 0; i < 3; ++i) {
            Star* star = panel->_Stars[static_cast<std::size_t>(i)].Get();
            EXPECT_TRUE(star->gameObject()->activeSelf()) << "all three stars show";
            // The colour tells an earned star from an unearned one, since all three are active.
            // With two stars earned, indexes 0 and 1 must have the enabled colour and index 2 must
            // not.
            EXPECT_EQ(star->_StarImage->color == star->_EnabledColor, i < c.stars) << "star " << i;
        }
    }
}

// Follows a two-star play (85%, 200 coins) in time order. The steps build on each other, so a wait
// added or removed early on shifts every later check.
TEST_F(PanelTest, TheCountUpShowsWholeNumbersFromZeroThenStarsPopInAndTheButtonsFollow) {
    PrefsManager::SetCoinCount(50);
    Open(1);
    EndLevel(ShareGiving(85.0f));
    EXPECT_EQ(PercentText(), "0%") << "the first frame of the count-up shows 0";
    EXPECT_TRUE(panel->_LogAnimator->enabled());
    EXPECT_FALSE(Shown(panel->_MainUIObject));
    std::vector<int> shown;
    // One label is recorded per frame, so the vector's size doubles as the frame count and as the
    // limit that stops a count-up which never ends.
    while (!panel->_Stars[0]->gameObject()->activeSelf() && shown.size() < 600) {
        app->StepFrames(1);
        const std::string text = PercentText();
        ASSERT_EQ(text.back(), '%');
        shown.push_back(std::stoi(text.substr(0, text.size() - 1)));
    }
    // Reaching the limit means that the first star never came, and the checks on the last label
    // would then mean nothing.
    ASSERT_LT(shown.size(), 600u);
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_EQ(shown.back(), 85);
    EXPECT_GT(shown.size(), 40u) << "the count-up takes about 1 / fill speed seconds";
    EXPECT_EQ(panel->_LogAnimator->currentState(), "Finish") << "the log plays its finish on \"FinishAnim\"";

    // The first star comes with the coin payment and the burst.
    EXPECT_EQ(PrefsManager::GetCoinCount(), 250);
    EXPECT_TRUE(panel->_CoinEffect->bursting());
    // One flying coin for each coin paid: two stars at 100 each.
    EXPECT_EQ(panel->_CoinEffect->coins().size(), 200u);
    EXPECT_FALSE(panel->_Stars[1]->gameObject()->activeSelf());
    // Each wait of one popup delay brings exactly one thing: the second star, then the third
    // (shown although only two were earned), then the button group.
    app->StepSeconds(panel->_StarPopupDelay);
    EXPECT_TRUE(panel->_Stars[1]->gameObject()->activeSelf());
    EXPECT_FALSE(panel->_Stars[2]->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(panel->_NextLevelButtons));
    app->StepSeconds(panel->_StarPopupDelay);
    EXPECT_TRUE(panel->_Stars[2]->gameObject()->activeSelf());
    EXPECT_FALSE(Shown(panel->_NextLevelButtons));
    app->StepSeconds(panel->_StarPopupDelay);
    EXPECT_TRUE(Shown(panel->_NextLevelButtons));
    EXPECT_FALSE(Shown(panel->_NextLevelButton)) << "Next Level comes a second after its group";
    app->StepSeconds(1.0f);
    EXPECT_TRUE(Shown(panel->_NextLevelButton));
}

// Balance through the test: 1000, then 1300 with the three-star reward, then 1900 once twice the
// reward (600) is added.
TEST_F(PanelTest, TripleCoinsPaysTwiceTheRewardMoreOnceAndThenHides) {
    PrefsManager::SetCoinCount(1000);
    Open(1);
    EndLevel(ShareGiving(95.0f));
    RunSequence();
    ASSERT_EQ(PrefsManager::GetCoinCount(), 1300);
    ASSERT_TRUE(Shown(panel->TripleCoinsControl));
    ASSERT_TRUE(EventSystem::Tap(panel->TripleCoinsControl.Get()));
    EXPECT_EQ(ads->calls.rewardedShows, 1);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1300) << "nothing before the video is watched";
    // Stands in for the video watched to its end. The tap alone only requests the video, as the
    // unchanged balance above shows.
    ads->ExecuteReward();
    app->StepFrames(1);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1900);
    // The tripled coins count the label up; it ends at the balance.
    for (int i = 0; i < 3000 && panel->_CoinEffect->bursting(); ++i) app->StepFrames(1);
    EXPECT_EQ(manager->CoinText->text(), "1900") << "the game scene's coin label follows the balance";
    EXPECT_TRUE(panel->tripled());
    EXPECT_FALSE(Shown(panel->TripleCoinsControl));
    // A second reward for the same callback (a second video watched through) pays nothing.
    ads->OnRewardedVideoReward = nullptr;
    // The callback was cleared just before, so a reward could pay again only if this call
    // registered a new one. The show count staying at 1 proves that it asks for nothing.
    panel->Button_Get3XCoins();
    EXPECT_EQ(ads->calls.rewardedShows, 1) << "a tripled play asks for no further video";
    ads->ExecuteReward();
    app->StepFrames(1);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1900);
}

// The tripled coins fly into the counter as the first payment's did, one by
// one with the coin sound, and are in the preference file on disk from the
// reward on: an app killed mid count-up keeps them.
TEST_F(PanelTest, TripleCoinsCountsTheLabelUpLikeTheFirstPaymentAndStoresTheTotalAtOnce) {
    PrefsManager::SetCoinCount(1000);
    Open(1);
    EndLevel(ShareGiving(95.0f));
    RunSequence();
    // The first burst must have finished, or the burst examined below could be the one of the
    // first payment.
    ASSERT_EQ(manager->CoinText->text(), "1300");
    AudioSource* tick = panel->_CoinEffect->ArrivalSound.Get();
    ASSERT_NE(tick, nullptr);
    // Silenced here so that a playing sound later on can only come from the tripled coins.
    tick->Stop();
    ASSERT_TRUE(EventSystem::Tap(panel->TripleCoinsControl.Get()));
    ads->ExecuteReward();
    app->StepFrames(1);
    ASSERT_TRUE(panel->_CoinEffect->bursting()) << "the tripled coins fly";
    EXPECT_EQ(panel->_CoinEffect->coins().size(), 600u) << "one coin per coin paid";
    EXPECT_EQ(manager->CoinText->text(), "1300") << "the label starts from the balance before the reward";
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1900);
    std::vector<int> labels;
    bool halfway = false;
    while (panel->_CoinEffect->bursting() && labels.size() < 3000) {
        app->StepFrames(1);
        labels.push_back(std::stoi(manager->CoinText->text()));
        // Only a value strictly between the two balances proves that the label counts instead of
        // jumping. The first such frame is also the moment used to reread the preferences from
        // disk.
        if (!halfway && labels.back() > 1300 && labels.back() < 1900) {
            halfway = true;
            // What a kill now leaves behind: the whole total is in the file.
            PlayerPrefs::Reload();
            EXPECT_EQ(PrefsManager::GetCoinCount(), 1900) << ReadFile("Preferences.json");
            EXPECT_TRUE(tick->isPlaying()) << "the arriving coins tick";
        }
    }
    EXPECT_TRUE(halfway) << "the label counted through the values between";
    for (std::size_t i = 1; i < labels.size(); ++i) ASSERT_GE(labels[i], labels[i - 1]) << "frame " << i;
    EXPECT_EQ(labels.back(), 1900);
    // The counter covers this burst alone: 600, not 900 with the first payment's coins.
    EXPECT_EQ(panel->_CoinEffect->arrived(), 600);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1900) << "the burst pays nothing more";
}

TEST_F(PanelTest, ASecondVideoAfterTriplingPaysNothing) {
    PrefsManager::SetCoinCount(0);
    Open(1);
    EndLevel(ShareGiving(75.0f));
    RunSequence();
    // The callback is left in place between rounds, unlike in the test above. A 75% play pays 100,
    // the first round adds 200 and the other two add nothing, which gives 300.
    for (int video = 0; video < 3; ++video) {
        panel->Button_Get3XCoins();
        ads->ExecuteReward();
        app->StepFrames(1);
    }
    EXPECT_EQ(PrefsManager::GetCoinCount(), 300) << "the reward, then twice the reward once";
}

TEST_F(PanelTest, AFailedPlayHasNoCoinsToTriple) {
    PrefsManager::SetCoinCount(500);
    Open(1);
    EndLevel(ShareGiving(60.0f));
    RunSequence();
    EXPECT_FALSE(Shown(panel->TripleCoinsControl));
    // The control is hidden after a failure, so its handler is called directly to show that it
    // refuses by itself.
    panel->Button_Get3XCoins();
    EXPECT_EQ(ads->calls.rewardedShows, 0);
    ads->ExecuteReward();
    app->StepFrames(1);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 500);
    EXPECT_TRUE(Shown(panel->_RestartLevelButton));
}

TEST_F(PanelTest, ATripleRewardThatLandsWhileTheCoinsFlyEndsTheLabelAtTheStoredBalance) {
    PrefsManager::SetCoinCount(1000);
    Open(1);
    EndLevel(ShareGiving(95.0f));
    // Up to the first star: the burst of 300 has just begun.
    while (!panel->_CoinEffect->bursting()) app->StepFrames(1);
    // Asks for the video while the first 300 coins are still flying. The ten frames that follow
    // let the burst get under way without finishing, which the next assertion confirms.
    panel->Button_Get3XCoins();
    app->StepFrames(10);
    ASSERT_TRUE(panel->_CoinEffect->bursting());
    ads->ExecuteReward();
    std::vector<int> labels;
    while (panel->_CoinEffect->bursting() && labels.size() < 2000) {
        app->StepFrames(1);
        labels.push_back(std::stoi(manager->CoinText->text()));
    }
    // The label's goal moves from 1300 to 1900 in mid-flight, and it must not step back when that
    // happens.
    for (std::size_t i = 1; i < labels.size(); ++i) ASSERT_GE(labels[i], labels[i - 1]) << "frame " << i;
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1900);
    EXPECT_EQ(manager->CoinText->text(), "1900") << "old + 3 x reward, not old + reward";
}

// The reward is in the store from the end of the level; the coins that fly
// with the first star count the game scene's label up from the balance
// before it to the balance with it, one by one.
TEST_F(PanelTest, TheBurstCountsTheLabelUpFromTheBalanceBeforeThePass) {
    PrefsManager::SetCoinCount(1000);
    Open(1);
    EndLevel(ShareGiving(95.0f));
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1300) << "the reward is stored when the level ends";
    EXPECT_EQ(manager->CoinText->text(), "1000");
    std::vector<int> labels;
    // The first loop samples the count-up, when no coin flies yet, and the second the burst. Both
    // fill one list, so the ordering check also covers the change from one to the other.
    while (!panel->_CoinEffect->bursting() && labels.size() < 600) {
        app->StepFrames(1);
        labels.push_back(std::stoi(manager->CoinText->text()));
    }
    while (panel->_CoinEffect->bursting() && labels.size() < 3000) {
        app->StepFrames(1);
        labels.push_back(std::stoi(manager->CoinText->text()));
    }
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), 1000);
    for (std::size_t i = 1; i < labels.size(); ++i) ASSERT_GE(labels[i], labels[i - 1]) << "frame " << i;
    EXPECT_EQ(labels.back(), 1300);
    EXPECT_EQ(panel->_CoinEffect->arrived(), 300);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1300) << "the burst pays nothing more";
}

// The result is recorded once, when the level ends: the panel shown again
// counts and pops the stars again but pays, unlocks and saves nothing more.
TEST_F(PanelTest, ShowingThePanelAgainRecordsNothingMore) {
    PrefsManager::SetCoinCount(1000);
    Open(1);
    EndLevel(ShareGiving(85.0f));
    RunSequence();
    ASSERT_EQ(PrefsManager::GetCoinCount(), 1200);
    const std::string saved = ReadFile("SaveData.json");
    int passes = 0;
    // Subscribed after the first pass was recorded, so the counter sees only what the second
    // showing raises.
    panel->OnPassed.Subscribe([&] { ++passes; });
    // Switching the object off and on is what starts the panel's sequence again. The level itself
    // is not ended a second time.
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(PercentText(), "0%") << "the count-up runs again";
    RunSequence();
    EXPECT_EQ(PercentText(), "85%");
    EXPECT_EQ(panel->stars(), 2);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 1200) << "the reward was paid a second time";
    EXPECT_EQ(manager->CoinText->text(), "1200");
    EXPECT_EQ(ReadFile("SaveData.json"), saved);
    EXPECT_EQ(passes, 0) << "the piece was offered to the shelf again";
    EXPECT_TRUE(Shown(panel->_NextLevelButtons));
}

TEST_F(PanelTest, TheGameScenesCoinLabelFollowsTheBalance) {
    PrefsManager::SetCoinCount(10);
    Open(1);
    ASSERT_NE(manager->CoinText, nullptr);
    ASSERT_NE(manager->CoinText->GetComponent<CoinText>(), nullptr);
    PrefsManager::SetCoinCount(1234);
    // Adds 1000 to the 1234 just stored, hence 2234. The 10 set before opening plays no part in
    // the result.
    Shop::Receive1000Coins();
    EXPECT_EQ(manager->CoinText->text(), "2234");
}

}  // namespace

// The coin burst: coins made per burst, their way out and in, the label that
// counts up coin by coin, and a reward paid while the coins fly.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/PrefsManager.h"
#include "engine/headless/HeadlessApp.h"
#include "level/CoinEffect.h"
#include "menus/CoinText.h"
#include "menus/Shop.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "tests/data/DataTestSupport.h"

namespace {

// A burst at the origin flying to a point 10 units to the right, with a coin
// label that carries a CoinText, in a fresh data folder.
class CoinBurstTest : public DataFolderTest {
protected:
    // The data folder comes first and the app second; TearDown undoes them in reverse.
    void SetUp() override {
        DataFolderTest::SetUp();
        // A sixty-fourth of a second is an exact binary fraction, so sixteen frames add up to
        // exactly a quarter of a second. With a burst speed of 4 that is 16 x 4/64 = 1, the end of
        // the burst phase with no rounding drift.
        app = std::make_unique<HeadlessApp>(1.0f / 64.0f);
        // The scene builder fills in label and effect, so both stay null until Boot has built the
        // scene.
        app->world().RegisterScene("Burst", [this] {
            GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
            GameObject* labelObject = UI::CreateUIObject("Coins", canvas->transform());
            label = labelObject->AddComponent<Text>();
            labelObject->AddComponent<CoinText>();
            GameObject* target = GameObject::Create("Target");
            target->transform()->SetPosition({10.0f, 0.0f, 0.0f});
            GameObject* holder = GameObject::Create("CoinEffect");
            effect = holder->AddComponent<CoinEffect>();
            effect->_CoinTemplate = Template("Coin", [](Transform* parent) { return GameObject::Create("Coin", parent); });
            effect->_RadiusMin = 1.0f;
            effect->_RadiusMax = 4.0f;
            effect->_BurstSpeed = 4.0f;  // a sixteenth per frame: the burst takes 16 frames exactly
            effect->_ToTargetSpeed = 50.0f;
            effect->_TargetPoint = target->transform();
            effect->CoinLabel = label;
        });
        app->Boot("Burst");
        app->StepFrames(1);
    }
    void TearDown() override {
        // The app goes before the data folder. After this, label and effect point at destroyed
        // objects.
        app.reset();
        DataFolderTest::TearDown();
    }

    int Shown() const { return std::stoi(label->text()); }
    int LiveCoins() const {
        return static_cast<int>(std::count_if(effect->coins().begin(), effect->coins().end(),
                                              [](const Ref<Transform>& c) { return c && c->gameObject()->activeSelf(); }));
    }
    // Steps until the burst ends, recording the label after every frame.
    std::vector<int> RunToEnd(int maxFrames = 2000) {
        std::vector<int> labels;
        // The cap keeps a burst that never ends from hanging the test, so callers check bursting()
        // or the final label afterwards. With no burst running, no frame is stepped and the list
        // comes back empty.
        for (int i = 0; i < maxFrames && effect->bursting(); ++i) {
            app->StepFrames(1);
            labels.push_back(Shown());
        }
        return labels;
    }

    std::unique_ptr<HeadlessApp> app;
    // Not owned: the scene holds both objects, and they live as long as the app.
    CoinEffect* effect = nullptr;
    Text* label = nullptr;
};

TEST_F(CoinBurstTest, CoinsBurstOutToTheRingThenCountTheLabelUpOneByOneAndAreDestroyed) {
    PrefsManager::SetCoinCount(500);
    Shop::UpdateCoinTexts();
    effect->InitCoins(40);
    ASSERT_EQ(effect->coins().size(), 40u);
    for (const Ref<Transform>& coin : effect->coins()) {
        EXPECT_EQ(coin->parent(), effect->transform());
        // No frame has been stepped since InitCoins, so an exact comparison is fine.
        EXPECT_EQ(coin->position(), Vector3{}) << "every coin starts at the burst's own position";
    }
    // Sixteen frames finish the way out and no more, so each coin now rests on its own point
    // between the two radii, before the flight to the target.
    app->StepFrames(16);
    for (const Ref<Transform>& coin : effect->coins()) {
        const float r = coin->position().Magnitude();
        EXPECT_GE(r, 1.0f - 1e-4f);
        EXPECT_LE(r, 4.0f + 1e-4f);
        EXPECT_FLOAT_EQ(coin->position().z, 0.0f);
    }
    EXPECT_EQ(Shown(), 500) << "the label starts at the stored balance";
    // The effect empties its coin list when the burst ends, so the test holds its own references.
    // A Ref tests false once its object is destroyed, which is what the check further down relies
    // on.
    std::vector<Ref<GameObject>> objects;
    for (const Ref<Transform>& coin : effect->coins()) objects.emplace_back(coin->gameObject());

    std::vector<int> labels = RunToEnd();
    ASSERT_FALSE(effect->bursting());
    EXPECT_EQ(Shown(), 540);
    EXPECT_EQ(effect->arrived(), 40);
    for (std::size_t i = 1; i < labels.size(); ++i) EXPECT_GE(labels[i], labels[i - 1]) << "never counts down";
    // This counts frames, not distinct values: at least four must show a number between the two
    // ends. Coins all landing together would jump the label from 500 to 540 and give none.
    EXPECT_GT(std::count_if(labels.begin(), labels.end(), [](int v) { return v > 500 && v < 540; }), 3)
        << "the arrivals spread over several frames";
    EXPECT_TRUE(effect->coins().empty());
    for (const Ref<GameObject>& coin : objects) EXPECT_FALSE(coin) << "the coin copies are destroyed when the burst ends";
    EXPECT_EQ(PrefsManager::GetCoinCount(), 500) << "the burst itself pays nothing";
}

TEST_F(CoinBurstTest, CoinsFartherFromTheTargetArriveLater) {
    effect->InitCoins(60);
    app->StepFrames(16);
    // Measured after the way out, when coins lie between 6 and 14 units from the target: 10 less
    // or plus the outer radius of 4.
    std::vector<float> distance;
    for (const Ref<Transform>& coin : effect->coins())
        distance.push_back((Vector3{10.0f, 0.0f, 0.0f} - coin->position()).Magnitude());
    // -1 marks a coin not yet seen to land.
    std::vector<int> arrivedAt(distance.size(), -1);
    for (int frame = 0; effect->bursting() && frame < 2000; ++frame) {
        // A landed coin is switched off but stays in the list until the burst ends. The size check
        // guards the index, because the list is empty after that.
        for (std::size_t i = 0; i < distance.size(); ++i)
            if (arrivedAt[i] < 0 && effect->coins().size() == distance.size() &&
                !effect->coins()[i]->gameObject()->activeSelf())
                arrivedAt[i] = frame;
        app->StepFrames(1);
    }
    // A leftover -1 would pass the comparison below as the earliest arrival, so it has to be ruled
    // out first.
    for (int frame : arrivedAt) ASSERT_GE(frame, 0);
    // Pairs less than half a unit apart are skipped, as frame steps are too coarse to order them:
    // 7.0 and 7.3 are not compared, 7.0 and 8.0 are. Landing in the same frame is allowed.
    for (std::size_t i = 0; i < distance.size(); ++i)
        for (std::size_t j = 0; j < distance.size(); ++j)
            if (distance[i] + 0.5f < distance[j]) {
                EXPECT_LE(arrivedAt[i], arrivedAt[j]) << "a coin " << distance[i] << " away lands no later than one "
                                                      << distance[j] << " away";
            }
}

TEST_F(CoinBurstTest, NoCoinsLeaveTheLabelAsItIs) {
    PrefsManager::SetCoinCount(77);
    Shop::UpdateCoinTexts();
    effect->InitCoins(0);
    EXPECT_TRUE(effect->coins().empty());
    // Works whether or not zero coins start a burst, since RunToEnd returns at once when none is
    // running.
    RunToEnd();
    EXPECT_FALSE(effect->bursting());
    EXPECT_EQ(Shown(), 77);
}

TEST_F(CoinBurstTest, ACoinWhoseBurstPointIsTheTargetArrivesOnTheFirstFlightStep) {
    effect->_TargetPoint = effect->transform();
    // With both radii zero the burst point is the effect's own position, which is also the target,
    // so the flight has no distance to cover.
    effect->_RadiusMin = effect->_RadiusMax = 0.0f;
    PrefsManager::SetCoinCount(10);
    Shop::UpdateCoinTexts();
    effect->InitCoins(3);
    std::vector<int> labels = RunToEnd(200);
    EXPECT_EQ(Shown(), 13);
    // After the burst phase all three land together in the first flight
    // step, and the burst ends one frame later.
    ASSERT_GE(labels.size(), 17u);
    // Read from the end: the last entry is the frame that closes the burst, the one before it
    // shows all three coins landed, and the one before that still has the old balance. The label
    // goes from 10 to 13 in one frame.
    EXPECT_EQ(labels[labels.size() - 3], 10);
    EXPECT_EQ(labels[labels.size() - 2], 13);
}

TEST_F(CoinBurstTest, SpaceRaisesTheLabelByAHundredAndStoresNothing) {
    PrefsManager::SetCoinCount(250);
    // The label is not refreshed after the balance is set, so ending on 350 shows that the count
    // starts from the stored 250 and not from the label's text.
    app->PressKey(KeyCode::Space);
    app->StepFrames(1);
    ASSERT_TRUE(effect->bursting());
    EXPECT_EQ(effect->coins().size(), 100u);
    RunToEnd();
    EXPECT_EQ(Shown(), 350);
    EXPECT_EQ(PrefsManager::GetCoinCount(), 250);
}

TEST_F(CoinBurstTest, ANewBurstDestroysTheFlyingCoinsAtOnceAndCountsOnFromTheStoredBalance) {
    PrefsManager::SetCoinCount(1000);
    effect->InitCoins(50);
    app->StepFrames(16 + 6);
    ASSERT_TRUE(effect->bursting());
    std::vector<Ref<GameObject>> first;
    for (const Ref<Transform>& coin : effect->coins()) first.emplace_back(coin->gameObject());
    PrefsManager::SetCoinCount(1200);
    effect->InitCoins(20);
    // Checked before any frame is stepped, so the old coins must be gone by the time InitCoins
    // returns, not at the end of the frame.
    for (const Ref<GameObject>& coin : first) EXPECT_FALSE(coin);
    EXPECT_EQ(effect->coins().size(), 20u);
    RunToEnd();
    // 1200 + 20: neither the old balance of 1000 nor the 50 coins of the dropped burst count.
    EXPECT_EQ(Shown(), 1220);
}

TEST_F(CoinBurstTest, ARewardPaidWhileTheCoinsFlyEndsTheCountAtTheStoredBalanceWithoutCountingDown) {
    // The panel starts the burst, then pays the reward; a triple-coins reward
    // (twice as much again) lands while coins are still flying.
    PrefsManager::SetCoinCount(400);
    Shop::UpdateCoinTexts();
    effect->InitCoins(100);
    Shop::AddCoins(100);
    app->StepFrames(16 + 3);
    ASSERT_TRUE(effect->bursting());
    // The burst is still on its way from 400 to 500, so the second payment lands in the middle of
    // the count.
    ASSERT_LT(Shown(), 500);
    Shop::AddCoins(200);
    // The refresh comes while coins still fly. If it put 700 on the label and the next arrival
    // wrote its own running count of four hundred and something, the label would drop, which the
    // loop below catches.
    Shop::UpdateCoinTexts();
    std::vector<int> labels = RunToEnd();
    for (std::size_t i = 1; i < labels.size(); ++i) ASSERT_GE(labels[i], labels[i - 1]) << "frame " << i;
    EXPECT_EQ(Shown(), 700) << "old + 3 x reward, the stored balance";
    EXPECT_EQ(PrefsManager::GetCoinCount(), 700);
}

}  // namespace

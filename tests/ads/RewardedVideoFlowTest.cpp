// Rewarded videos in the whole game, headless: loads take two seconds of
// game time unless a case says otherwise.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "framework/InfoBox.h"
#include "platform/storage.h"
#include "tests/ads/GameAdsRig.h"

namespace {

class RewardedVideoFlow : public GameAdsRig {
protected:
    RewardedVideoFlow() : GameAdsRig({.latency = 2.0, .fill = 1.0, .duration = 5.0}) {}
};

constexpr const char* kShop = "Canvas/SafeArea/MainScreen/ShopButton";
constexpr const char* kVideo = "Canvas/SafeArea/ShopScreen/VideoButton";

// The video the main menu loaded is ready; a visit to the level select and
// back arrives at the main menu again, which asks for a video once more.
// The ready one is kept, so the shop's video plays at once.
TEST_F(RewardedVideoFlow, AVideoReadyBeforeAnArrivalPlaysRightAfterIt) {
    ASSERT_NO_FATAL_FAILURE(Boot("MainMenu"));
    app.StepSeconds(2.5f);
    ASSERT_TRUE(AdManager::Instance()->IsRewardedVideoLoaded());
    Leave("Canvas/SafeArea/MainScreen/PlayButton");
    Leave("Canvas/SafeArea/BackButton");
    ASSERT_NE(FindObjectByPath(kShop), nullptr) << "not back at the main menu";
    Press(kShop);
    Press(kVideo);
    app.StepFrames(1);
    EXPECT_TRUE(AdSim::Overlay()) << "the arrival threw the ready video away";
}

// The same for the game scene, which asks for a video for its "Fix log"
// offer when it arrives: the video loaded in the main menu is still there.
TEST_F(RewardedVideoFlow, AVideoReadyBeforeTheGameSceneArrivesIsStillReadyThere) {
    ASSERT_NO_FATAL_FAILURE(Boot("MainMenu"));
    app.StepSeconds(2.5f);
    ASSERT_TRUE(AdManager::Instance()->IsRewardedVideoLoaded());
    Leave("Canvas/SafeArea/MainScreen/PlayButton");
    Leave("Canvas/SafeArea/Levels/Content/Level1");
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "SampleScene");
    EXPECT_TRUE(AdManager::Instance()->IsRewardedVideoLoaded()) << "the arrival threw the ready video away";
}

// Taps on the shop's video while the first video loads leave that load
// alone: the video comes when it was due, not two seconds after the last tap.
TEST_F(RewardedVideoFlow, TapsWhileAVideoLoadsDoNotPutItOff) {
    ASSERT_NO_FATAL_FAILURE(Boot("MainMenu"));
    Press(kShop);
    for (int tap = 0; tap < 3; ++tap) {
        app.StepSeconds(0.5f);
        Press(kVideo);
        ASSERT_FALSE(AdSim::Overlay());
        if (GameObject* ok = FindObjectByPath("PersistentCanvas/InfoBox/SafeArea/Panel/OkButton");
            ok && ok->activeInHierarchy())
            Press("PersistentCanvas/InfoBox/SafeArea/Panel/OkButton");
    }
    app.StepSeconds(0.6f);  // two seconds after the first load began
    Press(kVideo);
    app.StepFrames(1);
    EXPECT_TRUE(AdSim::Overlay()) << "the taps started the load over";
}

// The message popup's line as the player reads it, else empty.
std::string MessageRead() {
    InfoBox* box = InfoBox::Instance();
    if (!box || !box->gameObject()->activeInHierarchy() || !box->infoText) return {};
    return box->infoText->text();
}

struct NoVideo {
    const char* name;
    AdSim::Config ads;
    float waitBeforeTap;  // seconds after the main menu's own load began
    const char* language;
};

void PrintTo(const NoVideo& c, std::ostream* os) { *os << c.name; }

class NoVideoReady : public RewardedVideoFlow, public ::testing::WithParamInterface<NoVideo> {};

// No fill, or the video still loading: a tap on the shop's video answers
// with a message in the player's language instead of nothing.
TEST_P(NoVideoReady, ATapOnTheShopsVideoIsToldSoInThePlayersLanguage) {
    const NoVideo& c = GetParam();
    AdSim::Configure(c.ads);
    PlayerPrefs::SetString("Language", c.language);  // chosen on an earlier run
    ASSERT_NO_FATAL_FAILURE(Boot("MainMenu"));
    ASSERT_EQ(Localization::LanguageKey, c.language);
    Press(kShop);
    app.StepSeconds(c.waitBeforeTap);
    ASSERT_EQ(MessageRead(), "");
    Press(kVideo);
    app.StepFrames(1);
    EXPECT_FALSE(AdSim::Overlay());
    const std::string expected = Localization::GetText(AdManager::kNoVideoMessage).value_or("(no such key)");
    EXPECT_NE(expected, AdManager::kNoVideoMessage) << "the text is not translated";
    EXPECT_EQ(MessageRead(), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoVideoReady,
                         ::testing::Values(NoVideo{"NoFill", {.latency = 0.5, .fill = 0.0}, 1.0f, "de"},
                                           NoVideo{"StillLoading", {.latency = 2.0, .fill = 1.0}, 0.3f, "ja"}),
                         [](const ::testing::TestParamInfo<NoVideo>& info) { return std::string(info.param.name); });

}  // namespace

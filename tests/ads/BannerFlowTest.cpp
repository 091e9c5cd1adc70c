// Banners across the game's screens, headless, with loads that fill in half
// a second.

#include <gtest/gtest.h>

#include "framework/LoadingScreen.h"
#include "tests/ads/GameAdsRig.h"

namespace {

class BannerFlow : public GameAdsRig {
protected:
    BannerFlow() : GameAdsRig({.latency = 0.5, .fill = 1.0}) {}
};

// The level select asks for its banner when its overlay closes. That request
// stays behind in neither the main menu nor the shelf, which shows no banner.
TEST_F(BannerFlow, TheLevelSelectsBannerRequestDoesNotFollowThePlayerToTheShelf) {
    ASSERT_NO_FATAL_FAILURE(Boot("MainMenu"));
    Leave("Canvas/SafeArea/MainScreen/PlayButton");
    app.StepSeconds(1.0f);
    ASSERT_EQ(AdSim::Banners().size(), 1u) << "the level select shows its banner";
    Leave("Canvas/SafeArea/BackButton");
    ASSERT_NE(LoadingScreen::Instance(), nullptr);
    EXPECT_FALSE(LoadingScreen::Instance()->OnCloseSingle) << "the level select's request is still set";
    Leave("Canvas/SafeArea/MainScreen/ShelfButton");
    app.StepSeconds(2.0f);
    ASSERT_NE(FindObjectByPath("Canvas/SafeArea/ShelfScreen"), nullptr) << "not at the shelf";
    EXPECT_TRUE(AdSim::Banners().empty()) << "a banner shows on the shelf";
}

}  // namespace

// The main menu's two screens in portrait and landscape: every control is on
// screen, above the bottom banner, and clear of the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "menus/MainMenuManager.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"
#include "scenes/PersistentObjects.h"
#include "tests/ads/FakeAdapter.h"
#include "tests/engine_core/TempDir.h"

namespace {

// Boots the main menu at four screen sizes with a fake banner, measures the controls of the main
// screen, opens the shop by a tap and measures that screen too. Each list of paths is turned into
// screen rectangles, which are checked against the screen edges and the banner's top and then
// against one another. A path that finds nothing is reported here and yields an empty rectangle,
// so the remaining controls are still checked.
Rect ScreenRectOf(const std::string& path) {
    GameObject* go = FindObjectByPath(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? static_cast<RectTransform*>(go->transform())->screenRect() : Rect{};
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one from x 0
// to 100 and one starting at x 100 are clear of each other.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Each control inside the screen above `floor`, and no two of them overlapping.
void ExpectLaidOut(const std::vector<std::string>& controls, float width, float height, float floor,
                   const std::string& where) {
    std::vector<Rect> rects;
    for (const std::string& path : controls) {
        const Rect r = ScreenRectOf(path);
        // Catches a collapsed control, which could otherwise pass the edge checks. Those allow
        // half a pixel for rounding.
        EXPECT_GT(r.width, 0.0f) << where << " " << path;
        EXPECT_GE(r.x, -0.5f) << where << " " << path;
        EXPECT_LE(r.x + r.width, width + 0.5f) << where << " " << path;
        EXPECT_GE(r.y, floor - 0.5f) << where << " " << path << " is under the banner";
        EXPECT_LE(r.y + r.height, height + 0.5f) << where << " " << path;
        rects.push_back(r);
    }
    // Rects and controls share their order, so one index gives both the rectangle and its name.
    // Starting j after i tests each pair once: 10 pairs for five controls.
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << where << ": " << controls[i] << " overlaps " << controls[j];
}

TEST(MainMenuLayout, BothScreensFitPortraitAndLandscapeAboveTheBanner) {
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {960, 540}, {1080, 1920}, {1920, 1080}};
    for (Size size : sizes) {
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
        // Made anew for each size and before the app, so no saved data carries over and the folder
        // outlasts the app that uses it.
        TempDataDir dataDir;
        HeadlessApp app(1.0f / 60.0f, size.width, size.height);
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        FakeAdapter* fake = nullptr;
        // The callback runs inside Boot and fills in the captured pointer, which is why it can be
        // used right after.
        ASSERT_TRUE(app.world().Boot("MainMenu", [&] {
            fake = GameObject::Create("TestAds")->AddComponent<FakeAdapter>();
            BuildPersistentObjects();
        }));
        // A banner as high as the stand-in network's: 50/320 of the shorter side.
        const float banner = 50.0f * static_cast<float>(std::min(size.width, size.height)) / 320.0f;
        // Set before the frames are stepped, so the layout measured below has seen the banner:
        // 84.375 pixels at 540x960, 168.75 at 1080x1920.
        fake->bottomBannerHeight = banner;
        app.StepFrames(2);
        const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
        ExpectLaidOut({"Canvas/SafeArea/MainScreen/SettingsButton", "Canvas/SafeArea/MainScreen/Coins", "Canvas/SafeArea/MainScreen/Logo",
                       "Canvas/SafeArea/MainScreen/PlayButton", "Canvas/SafeArea/MainScreen/ShopButton"},
                      w, h, banner, where);
        // The shop's controls are measured only once it is open and has had two frames to lay
        // itself out.
        ASSERT_TRUE(app.Tap("Canvas/SafeArea/MainScreen/ShopButton"));
        app.StepFrames(2);
        ExpectLaidOut({"Canvas/SafeArea/ShopScreen/BackButton", "Canvas/SafeArea/ShopScreen/Title", "Canvas/SafeArea/ShopScreen/Coins",
                       "Canvas/SafeArea/ShopScreen/Items/ChiselRound", "Canvas/SafeArea/ShopScreen/Items/ChiselFlat",
                       "Canvas/SafeArea/ShopScreen/VideoButton/Hint", "Canvas/SafeArea/ShopScreen/VideoButton"},
                      w, h, banner, where);
    }
}

}  // namespace

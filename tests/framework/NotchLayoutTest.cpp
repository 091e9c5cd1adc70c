// Every screen on a tall phone with a notch: each control shown lies inside
// the safe area, while the backgrounds still reach the screen's edges.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "ads/AdManager.h"
#include "framework/AndroidManager.h"
#include "framework/LoadingScreen.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"
#include "showcase/Shelf.h"
#include "tests/data/DataTestSupport.h"
#include "tests/showcase/TurnedPiece.h"

namespace {

constexpr int kWidth = 540, kHeight = 1170;
// A notch of 70 pixels at the top and a home bar of 50 at the bottom.
constexpr Rect kSafe{0, 50, 540, 1050};

Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Inside(Rect inner, Rect outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.xMax() <= outer.xMax() + e &&
           inner.yMax() <= outer.yMax() + e;
}

std::string Describe(Rect r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") to (" + std::to_string(r.xMax()) + ", " +
           std::to_string(r.yMax()) + ")";
}

// A notch 430 pixels deep: a card centred on the screen
// rather than in its safe area would reach into it.
constexpr Rect kDeepSafe{0, 50, 540, 640};

class NotchLayout : public DataFolderTest {
protected:
    void Boot(const std::string& scene, Rect safe = kSafe) {
        safe_ = safe;
        app = std::make_unique<HeadlessApp>(1.0f / 60.0f, kWidth, kHeight);
        app->world().SetSafeArea(safe);
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        ASSERT_TRUE(app->world().Boot(scene, PreludeFor(scene)));
        app->StepFrames(4);
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(app->Tap(path)) << path;
        app->StepFrames(3);
    }
    // Every button shown, as far as it is seen (a scroll view's mask cuts
    // off what is scrolled away), lies inside the safe area.
    void ExpectControlsInside(const std::string& screen) {
        int checked = 0;
        for (Button* button : FindObjectsOfType<Button>()) {
            auto* rect = dynamic_cast<RectTransform*>(button->transform());
            if (!rect) continue;
            Rect seen = rect->screenRect();
            for (Transform* t = rect->parent(); t; t = t->parent())
                if (t->gameObject()->GetComponent<RectMask2D>())
                    seen = Intersect(seen, static_cast<RectTransform*>(t)->screenRect());
            if (seen.width <= 0.0f || seen.height <= 0.0f) continue;
            ++checked;
            EXPECT_TRUE(Inside(seen, safe_)) << screen << ": " << button->gameObject()->Path() << " at "
                                             << Describe(seen);
        }
        EXPECT_GT(checked, 0) << screen << ": no control shown";
    }
    void ExpectFillsTheScreen(const std::string& path) {
        GameObject* go = FindObjectByPath(path);
        ASSERT_NE(go, nullptr) << path;
        Rect r = static_cast<RectTransform*>(go->transform())->screenRect();
        EXPECT_TRUE(Inside({0, 0, kWidth, kHeight}, r)) << path << " at " << Describe(r);
    }
    void ExpectInside(const std::string& path) {
        GameObject* go = FindObjectByPath(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->activeInHierarchy()) << path;
        Rect r = static_cast<RectTransform*>(go->transform())->screenRect();
        EXPECT_TRUE(Inside(r, safe_)) << path << " at " << Describe(r);
    }
    // A popup shown: its veil over the whole screen, its card (or what it
    // shows) and every button inside the safe area.
    void ExpectPopup(const std::string& layer, const std::vector<std::string>& shown) {
        ExpectFillsTheScreen(layer);
        for (const std::string& part : shown) ExpectInside(layer + "/SafeArea/" + part);
        ExpectControlsInside(layer);
    }

    std::unique_ptr<HeadlessApp> app;
    Rect safe_ = kSafe;
};

TEST_F(NotchLayout, MainMenuShopAndPopups) {
    ASSERT_NO_FATAL_FAILURE(Boot("MainMenu"));
    ExpectFillsTheScreen("Canvas/Backdrop");
    ExpectControlsInside("main menu");
    Tap("Canvas/SafeArea/MainScreen/SettingsButton");
    ExpectControlsInside("settings popup");
    Tap("PersistentCanvas/SettingsPopup/SafeArea/Panel/CloseButton");
    Tap("Canvas/SafeArea/MainScreen/ShopButton");
    ExpectControlsInside("shop");
    Tap("Canvas/SafeArea/ShopScreen/Items/ChiselFlat");  // no coins: the message popup
    ASSERT_TRUE(FindObjectByPath("PersistentCanvas/InfoBox")->activeInHierarchy());
    ExpectControlsInside("message popup");
}

// Every popup under a deep notch, with a bottom
// banner's room taken: the veils dim the whole screen (the banner draws
// over them), the cards and their buttons stay in the safe area.
TEST_F(NotchLayout, EveryPopupUnderADeepNotch) {
    ASSERT_NO_FATAL_FAILURE(Boot("MainMenu", kDeepSafe));
    ASSERT_NE(AdManager::Instance(), nullptr);
    ASSERT_GT(AdManager::Instance()->BannerHeight(BannerPosition::Bottom), 0.0f) << "no banner room to keep clear of";
    Tap("Canvas/SafeArea/MainScreen/SettingsButton");
    ExpectPopup("PersistentCanvas/SettingsPopup", {"Panel", "Shadow"});
    Tap("PersistentCanvas/SettingsPopup/SafeArea/Panel/CloseButton");
    Tap("Canvas/SafeArea/MainScreen/ShopButton");
    Tap("Canvas/SafeArea/ShopScreen/Items/ChiselFlat");  // no coins: the message popup
    ExpectPopup("PersistentCanvas/InfoBox", {"Panel"});
    Tap("PersistentCanvas/InfoBox/SafeArea/Panel/OkButton");
    ASSERT_NE(LoadingScreen::Instance(), nullptr);
    LoadingScreen::Instance()->Show(1.0f);
    app->StepFrames(2);
    ExpectFillsTheScreen("PersistentCanvas/LoadingScreen");
    for (const char* part : {"Title", "ProgressBar", "Message"}) ExpectInside(std::string("PersistentCanvas/LoadingScreen/SafeArea/") + part);
}

TEST_F(NotchLayout, TheBuyPopupUnderADeepNotch) {
    ASSERT_NO_FATAL_FAILURE(Boot("SampleScene", kDeepSafe));
    Tap("Canvas/SafeArea/Carve/Tools/Row/ChiselFlat");  // locked: the buy popup
    ExpectPopup("Canvas/BuyToolPanel", {"Panel"});
}

TEST_F(NotchLayout, LevelSelect) {
    ASSERT_NO_FATAL_FAILURE(Boot("LevelSelect"));
    ExpectFillsTheScreen("Canvas/Backdrop");
    ExpectControlsInside("level select");
}

TEST_F(NotchLayout, GameSceneEveryStageThePopupAndTheCompletePanel) {
    ASSERT_NO_FATAL_FAILURE(Boot("SampleScene"));
    ExpectControlsInside("carve stage");
    Tap("Canvas/SafeArea/Carve/Tools/Row/ChiselFlat");  // locked: the buy popup
    ASSERT_TRUE(FindObjectByPath("Canvas/BuyToolPanel")->activeInHierarchy());
    ExpectControlsInside("buy popup");
    Tap("Canvas/BuyToolPanel/SafeArea/Panel/CloseButton");
    for (const char* stage : {"Carve", "Smooth", "Polish"}) {
        Tap(std::string("Canvas/SafeArea/") + stage + "/Next");
        ExpectControlsInside(std::string("after ") + stage);
    }
    Tap("Canvas/SafeArea/Paint/Next");
    app->StepSeconds(6.0f);  // the count-up and the stars
    // Nothing was carved: the panel offers Restart and the skip.
    GameObject* retry = FindObjectByPath("GameOverCanvas/GameOverPanel/CardHolder/Card/RestartLevelButtons");
    ASSERT_NE(retry, nullptr);
    ASSERT_TRUE(retry->activeInHierarchy());
    ExpectControlsInside("level complete panel");
}

TEST_F(NotchLayout, ShelfAndItsLargeView) {
    // Two pages of pieces, so the page arrows show too.
    for (int level = 1; level <= 8; ++level) Shelf::OfferPiece(TurnedPiece(level, 3));
    ASSERT_NO_FATAL_FAILURE(Boot("Shelf"));
    ASSERT_TRUE(FindObjectByPath("Canvas/SafeArea/ShelfScreen/NextPage")->activeInHierarchy());
    ExpectControlsInside("shelf");
    Tap("Canvas/SafeArea/ShelfScreen/Grid/Piece1");
    ASSERT_TRUE(FindObjectByPath("Canvas/SafeArea/LargeView")->activeInHierarchy());
    ExpectControlsInside("a piece shown large");
}

}  // namespace

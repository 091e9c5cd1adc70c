// Every control a finger taps, on every screen of the game (hidden screens
// and popups shown), at three screen shapes: upright, on its side and a tall
// phone with a notch. Each is at least kMinimum window pixels on its shorter
// side (the window's pixels stand for the phone's points: 44 points is the
// iOS guideline, 48 dp Android's, and the larger is asked of both), and
// none reaches under a shown bottom banner.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "data/Constants.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"
#include "showcase/Shelf.h"
#include "tests/data/DataTestSupport.h"
#include "tests/showcase/TurnedPiece.h"
#include "tests/ui/ScreenShapes.h"

namespace {

constexpr float kMinimum = 48.0f;

using Shape = ScreenShape;

struct Screen {
    std::string scene;
    Shape shape;
};
void PrintTo(const Screen& s, std::ostream* out) { *out << s.scene << " " << s.shape.name; }

bool TakesTaps(GameObject* go) {
    bool takes = false;
    go->ForEachComponent([&](Component* c) {
        if (auto* handler = dynamic_cast<ITapHandler*>(c)) takes = takes || (c->isActiveAndEnabled() && handler->IsInteractable());
    });
    return takes;
}

// Shows every hidden object below `t` except the developers' on-screen log.
void ShowAll(Transform* t) {
    if (t->gameObject()->name() == "DebugScreen") return;
    if (!t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
    for (Transform* child : t->children()) ShowAll(child);
}

void Collect(Transform* t, std::vector<RectTransform*>& controls) {
    if (!t->gameObject()->activeInHierarchy()) return;
    if (auto* rect = dynamic_cast<RectTransform*>(t); rect && TakesTaps(t->gameObject())) controls.push_back(rect);
    for (Transform* child : t->children()) Collect(child, controls);
}

std::string Describe(Rect r) {
    char text[96];
    std::snprintf(text, sizeof text, "%.1f x %.1f at (%.1f, %.1f)", r.width, r.height, r.x, r.y);
    return text;
}

class TouchTargetTest : public DataFolderTest, public ::testing::WithParamInterface<Screen> {
protected:
    void TearDown() override {
        app.reset();
        DataFolderTest::TearDown();
    }
    std::unique_ptr<HeadlessApp> app;
};

TEST_P(TouchTargetTest, EveryControlIsLargeEnoughForAFingerAndClearOfTheBanner) {
    const Screen& screen = GetParam();
    app = std::make_unique<HeadlessApp>(1.0f / 60.0f, screen.shape.width, screen.shape.height);
    app->world().SetSafeArea(screen.shape.safe);
    for (int level = 1; level <= 3; ++level) Shelf::OfferPiece(TurnedPiece(level, level));
    AndroidManager::ResetForTesting();
    RegisterGame(GameStart{});
    ASSERT_TRUE(app->world().Boot(screen.scene, PreludeFor(screen.scene)));
    app->StepSeconds(1.0f);  // a banner has come where the scene asks for one
    for (GameObject* root : AllRootObjects()) ShowAll(root->transform());
    app->StepSeconds(1.0f);  // controls that pop in have reached their size
    for (Canvas* canvas : FindObjectsOfType<Canvas>())
        LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<RectTransform*>(canvas->transform()));

    const float banner = AdManager::Instance() ? AdManager::Instance()->BannerHeight(BannerPosition::Bottom) : 0.0f;
    std::vector<RectTransform*> controls;
    for (GameObject* root : AllRootObjects()) Collect(root->transform(), controls);
    EXPECT_FALSE(controls.empty());
    for (RectTransform* control : controls) {
        const Rect r = control->screenRect();
        const std::string where = control->gameObject()->Path();
        EXPECT_GE(std::min(r.width, r.height), kMinimum) << where << " is " << Describe(r);
        if (banner > 0.0f) {
            EXPECT_GE(r.y, banner) << where << " reaches under the banner (" << banner << " px): " << Describe(r);
        }
    }
}

std::vector<Screen> EveryScreen() {
    std::vector<Screen> screens;
    for (const Shape& shape : kScreenShapes)
        for (const std::string& scene :
             {Constants::Scene_MainMenu, Constants::Scene_LevelSelect, Constants::Scene_Game, std::string("Shelf")})
            screens.push_back({scene, shape});
    return screens;
}

INSTANTIATE_TEST_SUITE_P(Scenes, TouchTargetTest, ::testing::ValuesIn(EveryScreen()),
                         [](const auto& info) { return info.param.scene + info.param.shape.name; });

}  // namespace

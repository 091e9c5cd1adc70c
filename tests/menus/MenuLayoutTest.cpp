// MenuLayout with a bottom banner: an enlarged layer still covers exactly
// the part of the canvas above the banner, upright and on its side, and a
// spot placed in the room above the banner stays centred in that room.

#include <gtest/gtest.h>

#include <string>

#include "engine/headless/HeadlessApp.h"
#include "framework/SingletonExecutionManager.h"
#include "platform/ui.h"
#include "scenes/MenuLayout.h"
#include "scenes/ScreenFit.h"
#include "tests/ads/FakeAdapter.h"

namespace {

// Screen rectangles held by value, because the app and scene they were measured in are gone once
// LaidOut() returns.
struct Shown {
    Rect layer;
    Rect card;
};

// Each call runs its own app at the given size, so no layout carries over from one case to the
// next. The scene builder runs inside Boot() and sets the adapter pointer through its reference
// capture.
Shown LaidOut(int width, int height, float banner) {
    HeadlessApp app(1.0f / 60.0f, width, height);
    app.world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
    FakeAdapter* ads = nullptr;
    app.world().RegisterScene("Layout", [&ads] {
        ads = GameObject::Create("AdManager")->AddComponent<FakeAdapter>();
        GameObject* canvas = ScreenFit::CreateCanvas("Canvas");
        auto* layout = canvas->AddComponent<MenuLayout>();
        GameObject* layer = UI::CreateUIObject("Layer", canvas->transform());
        layout->Enlarge(static_cast<RectTransform*>(layer->transform()), 16.0f / 9.0f);
        GameObject* card = UI::CreateUIObject("Card", canvas->transform());
        static_cast<RectTransform*>(card->transform())->sizeDelta = {400, 200};
        // Both spots passed are the same, so the card's expected centre follows one rule whichever
        // way the screen is turned.
        layout->Place(static_cast<RectTransform*>(card->transform()), {{0.5f, 0.5f}, {0, 0}, 1.0f},
                      {{0.5f, 0.5f}, {0, 0}, 1.0f}, MenuLayout::Room::AboveBanner);
    });
    EXPECT_TRUE(app.Boot("Layout"));
    // A failed EXPECT does not stop the function, so this keeps a failed boot from dereferencing
    // null.
    if (!ads) return {};
    // The height is set after the scene is built, so the layout has to pick it up in the frames
    // that follow instead of relying on what it found at creation.
    ads->bottomBannerHeight = banner;
    app.StepFrames(2);
    auto rectOf = [](const char* path) {
        return static_cast<RectTransform*>(FindObjectByPath(path)->transform())->screenRect();
    };
    return {rectOf("Canvas/Layer"), rectOf("Canvas/Card")};
}

TEST(MenuLayout, AnEnlargedLayerAndASpotAboveTheBannerFollowTheBanner) {
    struct Case {
        int width, height;
        float banner;
    } cases[] = {{960, 540, 84.375f}, {960, 540, 0.0f}, {540, 960, 84.375f}, {540, 960, 0.0f}};
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height) + " banner " +
                                  std::to_string(c.banner);
        const Shown shown = LaidOut(c.width, c.height, c.banner);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        EXPECT_NEAR(shown.layer.x, 0.0f, 0.5f) << where;
        EXPECT_NEAR(shown.layer.xMax(), w, 0.5f) << where;
        EXPECT_NEAR(shown.layer.y, c.banner, 0.5f) << where;
        EXPECT_NEAR(shown.layer.yMax(), h, 0.5f) << where;
        // At 960x540 with a banner of 84.375 the room is 455.625 high and its centre lies at
        // 312.1875; without a banner it is 270. Upright, the same banner gives 522.1875 instead of
        // 480.
        EXPECT_NEAR(shown.card.y + shown.card.height * 0.5f, c.banner + (h - c.banner) * 0.5f, 0.5f) << where;
    }
}

}  // namespace

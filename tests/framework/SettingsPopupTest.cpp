// The settings popup's layout on phone screens upright and on their side:
// the card on screen above the banner, its parts inside it and apart, and
// the language container with room for eleven buttons.

#include <gtest/gtest.h>

#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "scenes/GameRegistry.h"
#include "scenes/PersistentObjects.h"
#include "scenes/SettingsPopup.h"
#include "tests/ads/FakeAdapter.h"
#include "tests/data/DataTestSupport.h"

namespace {

// Boots the real main menu at six screen sizes, opens the settings by a tap and compares the
// screen rectangles of the popup's parts, found by path under this panel. Rectangles have their
// origin at the bottom left with y growing upwards, so the banner takes the lowest strip and a
// part's top edge is y + height. Edge comparisons allow half a unit for rounding.
const std::string kPanel = "PersistentCanvas/SettingsPopup/SafeArea/Panel";

// A missing element is recorded as a failure and gives an empty rectangle, so the remaining checks
// of that size still run instead of reading through null.
Rect ScreenRectOf(const std::string& path) {
    GameObject* go = FindObjectByPath(path);
    if (!go) ADD_FAILURE() << "no element at " << path;
    return go ? static_cast<RectTransform*>(go->transform())->screenRect() : Rect{};
}

// Against an outer right edge of 540, an inner edge at 540.4 passes and one at 540.6 fails.
bool Inside(Rect inner, Rect outer) {
    const float e = 0.5f;
    return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

class SettingsPopupTest : public DataFolderTest {};

TEST_F(SettingsPopupTest, TheCardFitsUprightAndOnItsSideWithItsPartsInsideAndApart) {
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {960, 540}, {1080, 1920}, {1920, 1080}, {540, 1170}, {1080, 2400}};
    for (Size size : sizes) {
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
        // Declared inside the loop, so each size gets a new app and the previous one is destroyed
        // before the next is built.
        HeadlessApp app(1.0f / 60.0f, size.width, size.height);
        RegisterGame(GameStart{});
        FakeAdapter* fake = nullptr;
        ASSERT_TRUE(app.world().Boot("MainMenu", [&] {
            fake = GameObject::Create("TestAds")->AddComponent<FakeAdapter>();
            BuildPersistentObjects();
        }));
        // A banner as high as the stand-in network's: 50/320 of the shorter side.
        const float banner = 50.0f * static_cast<float>(std::min(size.width, size.height)) / 320.0f;
        // Set before the tap, so the popup opens with the banner already there. At 540x960 and
        // 960x540 alike the height is 50 * 540 / 320 = 84.375.
        fake->bottomBannerHeight = banner;
        ASSERT_TRUE(app.Tap("Canvas/SafeArea/MainScreen/SettingsButton"));
        app.StepFrames(2);

        // At 960x540 this leaves 455.625 of the 540 pixels of height, the tightest fit of the six
        // sizes.
        const Rect aboveBanner{0, banner, static_cast<float>(size.width), size.height - banner};
        const Rect card = ScreenRectOf(kPanel);
        EXPECT_TRUE(Inside(card, aboveBanner)) << where;
        EXPECT_GE(card.width, 0.6f * std::min(size.width, size.height)) << where << ": big enough to read";
        // Top to bottom, each part below the one before it.
        const char* column[] = {"Title", "SoundRow", "VibrationRow", "LanguageTitle", "Languages"};
        // Starts at the card's top edge and moves down to each part's bottom edge, so the order of
        // names in the array is the order demanded on screen.
        float above = card.y + card.height;
        for (const char* part : column) {
            Rect r = ScreenRectOf(kPanel + "/" + part);
            EXPECT_TRUE(Inside(r, card)) << where << ": " << part;
            EXPECT_LE(r.y + r.height, above + 0.5f) << where << ": " << part << " overlaps the part above it";
            above = r.y;
        }
        for (const char* control : {"SoundRow/SoundButton", "SoundRow/Label", "VibrationRow/VibrationButton",
                                    "VibrationRow/Label", "VibrationRow/VibrationButton/Status", "CloseButton"}) {
            EXPECT_TRUE(Inside(ScreenRectOf(kPanel + "/" + control), card)) << where << ": " << control;
        }
        // Room for eleven language buttons, three to a row.
        GameObject* languages = FindObjectByPath(kPanel + "/Languages");
        ASSERT_NE(languages, nullptr);
        // The eleven language buttons, each inside the grid and none over another.
        EXPECT_EQ(languages->transform()->childCount(), 11);
        const Rect gridRect = ScreenRectOf(kPanel + "/Languages");
        std::vector<Rect> buttons;
        for (Transform* child : languages->transform()->children()) {
            const Rect r = static_cast<RectTransform*>(child)->screenRect();
            EXPECT_TRUE(Inside(r, gridRect)) << where << ": " << child->gameObject()->name();
            // Two rectangles are apart if one lies wholly beside, above or below the other, so one
            // true alternative is enough. The list holds just the earlier buttons, which compares
            // each pair once: 55 pairs for eleven buttons.
            for (const Rect& other : buttons)
                EXPECT_TRUE(r.x >= other.x + other.width - 0.5f || other.x >= r.x + r.width - 0.5f ||
                            r.y >= other.y + other.height - 0.5f || other.y >= r.y + r.height - 0.5f)
                    << where << ": " << child->gameObject()->name() << " overlaps another button";
            buttons.push_back(r);
        }
        Vector2 grid = static_cast<RectTransform*>(languages->transform())->size();
        using namespace SettingsPopup;
        EXPECT_GE(kLanguageColumns * kLanguageRows, 11);
        // Measured with size(), in the layout's own units rather than screen pixels, because the
        // cell constants are in those units. Spacing lies between cells only: three columns need
        // three cell widths and two gaps.
        EXPECT_GE(grid.x + 0.5f, kLanguageColumns * kLanguageCell.x + (kLanguageColumns - 1) * kLanguageSpacing.x);
        EXPECT_GE(grid.y + 0.5f, kLanguageRows * kLanguageCell.y + (kLanguageRows - 1) * kLanguageSpacing.y);
    }
}

}  // namespace

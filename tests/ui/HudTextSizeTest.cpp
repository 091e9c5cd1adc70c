// The game scene's top labels read at a glance on the screen's side, where
// the canvas is drawn smaller: each is drawn at a letter size of at least
// kMinimumPixels window pixels (its capitals then stand about 14 pixels
// tall).

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "data/Constants.h"
#include "engine/headless/HeadlessApp.h"
#include "localization/Localization.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"
#include "tests/data/DataTestSupport.h"
#include "tests/ui/ScreenShapes.h"

namespace {

constexpr float kMinimumPixels = 19.0f;

// The end of each label's path.
const char* const kHudLabels[] = {"LevelBadge/Caption", "LevelBadge/LevelText", "Match/Text", "Coins/CoinText"};

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class HudTextSizeTest : public DataFolderTest {
protected:
    void TearDown() override {
        app.reset();
        Localization::ResetForTests();
        DataFolderTest::TearDown();
    }
    // The letter size in window pixels of each label, in Russian (long words).
    std::map<std::string, float> Measure(const ScreenShape& shape) {
        app = std::make_unique<HeadlessApp>(1.0f / 60.0f, shape.width, shape.height);
        app->world().SetSafeArea(shape.safe);
        RegisterGame(GameStart{});
        EXPECT_TRUE(app->world().Boot(Constants::Scene_Game, PreludeFor(Constants::Scene_Game)));
        Localization::SetLanguage("ru");
        app->StepSeconds(1.0f);  // the match label has been written
        std::map<std::string, float> sizes;
        for (const char* end : kHudLabels)
            for (Text* text : FindObjectsOfType<Text>()) {
                auto* rect = static_cast<RectTransform*>(text->transform());
                if (!EndsWith(text->gameObject()->Path(), end) || rect->size().y <= 0.0f) continue;
                const TextLayout& layout = text->Layout(rect->size());
                sizes[end] = static_cast<float>(layout.fontSize) * rect->screenRect().height / rect->size().y;
            }
        app.reset();
        Localization::ResetForTests();
        return sizes;
    }
    std::unique_ptr<HeadlessApp> app;
};

TEST_F(HudTextSizeTest, OnItsSideTheLevelTheMatchAndTheCoinsAreDrawnLargeEnoughToRead) {
    const ScreenShape& side = kScreenShapes[1];
    ASSERT_GT(side.width, side.height);
    const std::map<std::string, float> sizes = Measure(side);
    for (const char* end : kHudLabels) {
        ASSERT_TRUE(sizes.count(end)) << "no label ends in " << end;
        EXPECT_GE(sizes.at(end), kMinimumPixels) << end << " is drawn at " << sizes.at(end) << " px";
    }
}

}  // namespace

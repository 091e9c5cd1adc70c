// The level select's row: each arrow step lands a card in the middle of the
// view, a locked card shows its number clear of its padlock, and from the
// main menu the row opens on the highest unlocked level. Taps go through the
// pointer and the hit test.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"
#include "tests/engine_core/TempDir.h"

namespace {

const char* kView = "Canvas/SafeArea/Levels";
const char* kCards = "Canvas/SafeArea/Levels/Content/Level";

Rect ScreenRectOf(const std::string& path) {
    GameObject* go = FindObjectByPath(path);
    auto* rect = go ? dynamic_cast<RectTransform*>(go->transform()) : nullptr;
    return rect ? rect->screenRect() : Rect{};
}
float CentreX(Rect r) { return r.x + r.width * 0.5f; }

class LevelSelectSteps : public ::testing::Test {
protected:
    // Levels 1 to `unlocked` open, the rest locked, as a saved file holds them.
    void SaveUnlocked(int unlocked) {
        std::string records = "[";
        for (int level = 1; level <= 40; ++level)
            records += std::string(level > 1 ? "," : "") + "{\"LevelNumber\":" + std::to_string(level) +
                       ",\"Stars\":" + (level < unlocked ? "2" : "0") +
                       ",\"Locked\":" + (level > unlocked ? "true" : "false") + "}";
        std::ofstream(dataDir.File("SaveData.json")) << records << "]";
    }
    void Boot(const std::string& scene, int width, int height) {
        app = std::make_unique<HeadlessApp>(1.0f / 60.0f, width, height);
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        ASSERT_TRUE(app->world().Boot(scene, PreludeFor(scene)));
        app->StepFrames(3);
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(app->Tap(path)) << path;
        app->StepSeconds(0.5f);
    }
    // The card whose centre is nearest the view's, and how far off it is.
    std::pair<int, float> MiddleCard() const {
        const float middle = CentreX(ScreenRectOf(kView));
        int best = 0;
        float off = 1e9f;
        for (int level = 1; level <= 40; ++level) {
            const float d = CentreX(ScreenRectOf(kCards + std::to_string(level))) - middle;
            if (std::abs(d) < std::abs(off)) best = level, off = d;
        }
        return {best, off};
    }

    TempDataDir dataDir;
    std::unique_ptr<HeadlessApp> app;
};

TEST_F(LevelSelectSteps, EachArrowStepCentresTheNextCard) {
    struct Shape {
        int width, height;
    } shapes[] = {{540, 960}, {540, 1170}};
    for (Shape shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Boot("LevelSelect", shape.width, shape.height);
        ASSERT_EQ(MiddleCard().first, 1);
        for (int card = 2; card <= 12; ++card) {
            Tap("Canvas/SafeArea/RightArrow");
            auto [middle, off] = MiddleCard();
            EXPECT_EQ(middle, card);
            EXPECT_NEAR(off, 0.0f, 1.0f) << "card " << card << " stands off the middle";
        }
        for (int card = 11; card >= 8; --card) {
            Tap("Canvas/SafeArea/LeftArrow");
            auto [middle, off] = MiddleCard();
            EXPECT_EQ(middle, card);
            EXPECT_NEAR(off, 0.0f, 1.0f) << "card " << card << " back";
        }
        app.reset();
    }
}

// Two quick taps step two cards: the second goes on from the card the glide
// was heading for.
TEST_F(LevelSelectSteps, ATapDuringAGlideGoesOnFromTheCardItWasHeadingFor) {
    Boot("LevelSelect", 540, 960);
    ASSERT_TRUE(app->Tap("Canvas/SafeArea/RightArrow"));
    app->StepFrames(3);
    Tap("Canvas/SafeArea/RightArrow");
    auto [middle, off] = MiddleCard();
    EXPECT_EQ(middle, 3);
    EXPECT_NEAR(off, 0.0f, 1.0f);
}

TEST_F(LevelSelectSteps, ALockedCardShowsItsNumberClearOfThePadlock) {
    SaveUnlocked(3);
    Boot("LevelSelect", 540, 960);
    const std::string card = kCards + std::string("5");
    GameObject* number = FindObjectByPath(card + "/Number");
    ASSERT_TRUE(FindObjectByPath(card + "/Lock")->activeInHierarchy());
    ASSERT_TRUE(number->activeInHierarchy());
    EXPECT_EQ(number->GetComponent<Text>()->text(), "5");
    const Rect plate = ScreenRectOf(card + "/Lock/Plate"), digits = ScreenRectOf(card + "/Number");
    EXPECT_TRUE(plate.yMax() <= digits.y || digits.yMax() <= plate.y) << "the padlock covers the number";
}

TEST_F(LevelSelectSteps, FromTheMainMenuTheRowOpensOnTheHighestUnlockedLevel) {
    SaveUnlocked(6);
    Boot("MainMenu", 540, 960);
    ASSERT_TRUE(app->Tap("Canvas/SafeArea/MainScreen/PlayButton"));
    app->StepSeconds(1.5f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "LevelSelect");
    auto [middle, off] = MiddleCard();
    EXPECT_EQ(middle, 6);
    EXPECT_NEAR(off, 0.0f, 1.0f);

    // Played from there and back: the row opens on the level played.
    Tap("Canvas/SafeArea/RightArrow");
    Tap("Canvas/SafeArea/LeftArrow");
    Tap("Canvas/SafeArea/LeftArrow");
    ASSERT_EQ(MiddleCard().first, 5);
    ASSERT_TRUE(app->Tap(kCards + std::string("5")));
    app->StepSeconds(1.5f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "SampleScene");
    ASSERT_TRUE(app->Tap("Canvas/SafeArea/BackButton"));
    app->StepSeconds(1.5f);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "LevelSelect");
    EXPECT_EQ(MiddleCard().first, 5);
}

}  // namespace

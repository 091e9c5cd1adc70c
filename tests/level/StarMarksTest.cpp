// What a star needs, told where the player looks: the match meter's marks at
// the star thresholds with their note, each star of the complete panel with
// its mark, and the fail panel's line naming the first threshold; and, after
// a repair, the line that says the wood is back above the dashed line.

#include "tests/level/GuideFixture.h"

#include "data/GameSettings.h"
#include "localization/Localization.h"

namespace {

using Step = GuideHints::Step;

const std::string kMeter = "Canvas/SafeArea/Match/StarMeter";
const std::string kCard = "GameOverCanvas/GameOverPanel/CardHolder/Card";

Rect ScreenRectOf(const std::string& path) {
    GameObject* go = FindObjectByPath(path);
    if (!go) ADD_FAILURE() << "no element at " << path;
    return go ? static_cast<RectTransform*>(go->transform())->screenRect() : Rect{};
}

class StarMarksTest : public GuideFixture {
protected:
    // Every stage walked through with Next and no tool: a fail at 0 %, the
    // panel's count-up, stars and buttons over.
    void FailTheLevel() {
        for (const char* next : {"Canvas/SafeArea/Carve/Next", "Canvas/SafeArea/Smooth/Next",
                                 "Canvas/SafeArea/Polish/Next", "Canvas/SafeArea/Paint/Next"}) {
            app->StepSeconds(0.5f);
            Tap(next);
        }
        app->StepSeconds(4.0f);
    }
};

TEST_F(StarMarksTest, TheMetersMarksStandAtTheStarThresholdsAtEveryScreenShape) {
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {960, 540}, {1080, 2400}, {1920, 1080}, {720, 1280}};
    for (Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Launch(2, size.width, size.height);
        const Rect track = ScreenRectOf(kMeter);
        ASSERT_GT(track.width, 40.0f);
        float before = track.x;
        for (int threshold : GameSettings::StarPercentage) {
            const Rect mark = ScreenRectOf(kMeter + "/Mark" + std::to_string(threshold));
            const float centre = mark.x + mark.width * 0.5f;
            EXPECT_NEAR(centre, track.x + track.width * static_cast<float>(threshold) / 100.0f, 0.6f) << threshold;
            EXPECT_GT(centre, before) << "left to right";
            before = centre;
            EXPECT_LT(mark.y, track.y + track.height) << "across the bar";
            EXPECT_GT(mark.y + mark.height, track.y);
        }
        GameObject* note = FindObjectByPath("Canvas/SafeArea/StarNote");
        ASSERT_NE(note, nullptr);
        EXPECT_TRUE(note->activeInHierarchy());
        EXPECT_EQ(note->GetComponent<Text>()->text(), "A star needs more than its mark");
        // Its whole rectangle clear of the fix-log offer that comes up beside it.
        GameSceneManager::Instance()->ActivateFixLogButton();
        app->StepFrames(1);
        const Rect fix = ScreenRectOf("Canvas/SafeArea/FixLog");
        const Rect ink = ScreenRectOf("Canvas/SafeArea/StarNote");
        EXPECT_FALSE(ink.x < fix.x + fix.width && fix.x < ink.x + ink.width && ink.y < fix.y + fix.height &&
                     fix.y < ink.y + ink.height)
            << "the note lies under the fix-log offer";
    }
}

TEST_F(StarMarksTest, EachStarOfTheCompletePanelCarriesItsMarkAndTheFailPanelNamesTheFirst) {
    Launch(2);
    FailTheLevel();
    for (int i = 0; i < 3; ++i) {
        GameObject* mark = FindObjectByPath(kCard + "/Stars/Star" + std::to_string(i) + "/Mark");
        ASSERT_NE(mark, nullptr);
        EXPECT_TRUE(mark->activeInHierarchy());
        EXPECT_EQ(mark->GetComponent<Text>()->text(), ">" + std::to_string(GameSettings::StarPercentage[i]) + "%");
    }
    GameObject* rule = FindObjectByPath(kCard + "/RestartLevelButtons/StarRule");
    ASSERT_NE(rule, nullptr);
    ASSERT_TRUE(rule->activeInHierarchy()) << "the fail panel shows the line";
    EXPECT_EQ(rule->GetComponent<Text>()->text(), "More than 70% earns a star");
    EXPECT_FALSE(FindObjectByPath(kCard + "/Caption")->activeInHierarchy()) << "the line stands in the caption's place";
    Localization::SetLanguage("de");
    app->StepFrames(2);
    EXPECT_EQ(rule->GetComponent<Text>()->text(), "Mehr als 70 % bringt einen Stern");
    Localization::SetLanguage("en");
    app->StepFrames(2);
}

// The line shares the card with the percentage, the band and its legend, and
// the buttons: at both shapes its rectangle overlaps none of them.
TEST_F(StarMarksTest, TheFailPanelsLineStandsClearOfTheBandAndTheButtons) {
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {960, 540}};
    for (Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        Launch(2, size.width, size.height);
        FailTheLevel();
        const Rect line = ScreenRectOf(kCard + "/RestartLevelButtons/StarRule");
        for (const char* other : {"/Percentage", "/DeviationBand/Band", "/DeviationBand/Legend",
                                  "/RestartLevelButtons/Restart", "/RestartLevelButtons/SkipLevel"}) {
            const Rect r = ScreenRectOf(kCard + other);
            EXPECT_FALSE(line.x < r.x + r.width && r.x < line.x + line.width && line.y < r.y + r.height &&
                         r.y < line.y + line.height)
                << "the line overlaps " << other;
        }
    }
}

TEST_F(StarMarksTest, AfterARepairOneLineSaysToCarveBackUntilTheNextCut) {
    Launch(2);
    Tap(kCarveTool);
    const float left = wood->_MinPoint->position().x, right = wood->_MaxPoint->position().x;
    Lift(CutDeepAt(left + (right - left) * 0.6f, 10));
    EXPECT_EQ(hints->shown(), Step::None);
    app->PressKey(KeyCode::P);  // the repair, as the reward of its video does it
    app->StepFrames(2);
    EXPECT_EQ(hints->shown(), Step::RepairNote);
    EXPECT_EQ(HintLine(), "The wood is back above the line: carve it down again");
    EXPECT_FALSE(FindObjectByPath("Canvas/Hints/Hand")->activeInHierarchy());
    app->StepSeconds(1.0f);
    EXPECT_EQ(hints->shown(), Step::RepairNote) << "it stands a while without a cut";

    // The next cut takes it away.
    Lift(CutDeepAt(left + (right - left) * 0.3f, 5));
    EXPECT_EQ(hints->shown(), Step::None);
    EXPECT_EQ(HintLine(), "");

    // Without a cut it goes by itself after a few seconds.
    app->PressKey(KeyCode::P);
    app->StepFrames(2);
    EXPECT_EQ(hints->shown(), Step::RepairNote);
    app->StepSeconds(hints->_NoteSeconds + 0.5f);
    EXPECT_EQ(hints->shown(), Step::None);
}

}  // namespace

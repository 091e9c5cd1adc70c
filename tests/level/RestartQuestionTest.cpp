// The game scene's restart control asks before it throws away a cut log:
// no question for an uncut log, a question that a finger answers with
// Restart or Keep carving, a second tap of the control that lands on the
// question, and a question that is still there after the app was sent away.

#include <gtest/gtest.h>

#include "carving/WoodCuttingController.h"
#include "engine/core/AppLifecycle.h"
#include "level/RestartQuestion.h"
#include "tests/level/PanelFixture.h"

namespace {

constexpr const char* kRestart = "Canvas/SafeArea/RestartButton";
constexpr const char* kConfirm = "Canvas/RestartQuestion/SafeArea/Panel/RestartButton";
constexpr const char* kKeep = "Canvas/RestartQuestion/SafeArea/Panel/KeepButton";

class RestartQuestionTest : public PanelTest {
protected:
    void OpenLevel() {
        Open(1);
        question = RestartQuestion::Instance();
        ASSERT_NE(question, nullptr);
        ASSERT_FALSE(Asking());
    }
    bool Asking() const { return question->gameObject()->activeInHierarchy(); }
    // A finger's tap on a control: pressed and released on its centre.
    void Press(const char* path) {
        ASSERT_TRUE(app->PressAt(path)) << path;
        app->StepFrames(2);
    }
    // Picks the pointed chisel and drags it up into the wood, as the level's
    // careful trace starts (window pixels, origin bottom-left).
    void CutTheLog() {
        Press("Canvas/SafeArea/Carve/Tools/Row/ChiselPointed");
        app->PointerDown({270, 490});
        app->StepFrames(1);
        app->PointerMove({270, 690});
        app->StepFrames(1);
        app->PointerUp({270, 690});
        app->StepFrames(2);
        ASSERT_TRUE(question->LogIsCut()) << "the drag did not reach the wood";
    }

    RestartQuestion* question = nullptr;
};

TEST_F(RestartQuestionTest, AnUncutLogRestartsAtOnce) {
    OpenLevel();
    Press(kRestart);
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(manager->IsLeaving()) << "the level starts again without a question";
}

TEST_F(RestartQuestionTest, ACutLogAsksAndKeepCarvingKeepsIt) {
    OpenLevel();
    CutTheLog();
    const std::vector<float> cut = WoodCuttingController::Instance()->woodStrengths();
    Press(kRestart);
    ASSERT_TRUE(Asking());
    EXPECT_FALSE(manager->IsLeaving());
    Press(kKeep);
    EXPECT_FALSE(Asking());
    EXPECT_FALSE(manager->IsLeaving());
    EXPECT_EQ(WoodCuttingController::Instance()->woodStrengths(), cut) << "the log is as it was";
}

TEST_F(RestartQuestionTest, ACutLogAsksAndRestartStartsTheLevelAgain) {
    OpenLevel();
    CutTheLog();
    Press(kRestart);
    ASSERT_TRUE(Asking());
    Press(kConfirm);
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(manager->IsLeaving());
    app->StepSeconds(2.0f);
    ASSERT_NE(WoodCuttingController::Instance(), nullptr);
    EXPECT_FALSE(RestartQuestion::Instance()->LogIsCut()) << "the same level afresh";
}

// A quick second tap of the restart control, in the frame the question came
// up or the next, lands on the question's veil: nothing restarts and one
// question stands, still answered by its own controls.
TEST_F(RestartQuestionTest, ASecondTapOfRestartLandsOnTheQuestion) {
    OpenLevel();
    CutTheLog();
    for (int gap : {0, 1}) {
        ASSERT_TRUE(app->PressAt(kRestart));
        app->StepFrames(1 + gap);
        ASSERT_TRUE(app->PressAt(kRestart)) << "the restart control is still where the finger is";
        app->StepFrames(2);
        EXPECT_TRUE(Asking()) << "gap " << gap;
        EXPECT_FALSE(manager->IsLeaving()) << "gap " << gap;
        Press(kKeep);
        EXPECT_FALSE(Asking());
        EXPECT_FALSE(manager->IsLeaving());
    }
}

TEST_F(RestartQuestionTest, TheQuestionOutlastsTheAppGoingAwayAndBack) {
    OpenLevel();
    CutTheLog();
    Press(kRestart);
    ASSERT_TRUE(Asking());
    app->world().app().Handle(AppEvent::Background);
    app->StepFrames(5);
    app->world().app().Handle(AppEvent::Foreground);
    app->StepFrames(2);
    EXPECT_TRUE(Asking());
    Press(kConfirm);
    EXPECT_TRUE(manager->IsLeaving());
}

// Once the level is over its result is recorded: restart asks nothing.
TEST_F(RestartQuestionTest, AFinishedLevelRestartsWithoutAsking) {
    OpenLevel();
    CutTheLog();
    EndLevel(0.5f);
    Press(kRestart);
    EXPECT_FALSE(Asking());
    EXPECT_TRUE(manager->IsLeaving());
}

}  // namespace

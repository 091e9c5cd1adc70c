// The on-screen log as the game builds it: which log types it shows and
// how, lines laid out in the frame they arrive, clearing, and lines logged
// on another thread reaching it only on the frame thread.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/headless/HeadlessApp.h"
#include "framework/DebugScreen.h"
#include "framework/SingletonExecutionManager.h"
#include "framework/StartupLog.h"
#include "platform/log.h"
#include "scenes/PersistentCanvasBuilder.h"

namespace {

// Boots a headless app whose only scene is the debug screen, feeds it log lines and reads the
// result back from the children of its content column. A line reaches the screen either through
// Debug, as in the running game, or by a direct call of OnLogMessage where the test must choose
// the stack text and type itself. The fixture's tests call Boot first, because Lines and Line go
// through the screen pointer it sets. The two start-up tests do without the fixture and use
// StartupLog, which holds messages until they are taken.
class DebugScreenTest : public ::testing::Test {
protected:
    // The start-up hook and the scene have to be registered before app.Boot, which runs them. The
    // echo stays off until TearDown, since the tests log errors on purpose.
    void Boot(DebugLog debugLog) {
        Debug::SetEchoToStderr(false);
        app.world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
        app.world().RegisterScene("First", [debugLog] { BuildDebugScreen(debugLog); });
        ASSERT_TRUE(app.Boot("First"));
        app.StepFrames(1);  // Start: the screen subscribes
        screen = DebugScreen::Instance();
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override { Debug::SetEchoToStderr(true); }
    int Lines() const { return screen->content->childCount(); }
    // Children are in order of arrival, so 0 is the oldest line; the index must be below Lines().
    Text* Line(int i) const { return screen->content->GetChild(i)->gameObject()->GetComponent<Text>(); }

    HeadlessApp app;
    // Points into the scene that app holds, so it is of use only while that scene lives.
    DebugScreen* screen = nullptr;
};

TEST_F(DebugScreenTest, EachLogTypeIsShownAsItsFlagsAndColourSay) {
    Boot(DebugLog::On);
    // Log and Assert follow messageLog and are shown in white with the stack text appended: "msg"
    // and "\nat Frame()" give "msg\nat Frame()". Error and Exception follow errorLog and are shown
    // in black without the stack. Warning stays hidden with both flags on as well as with both
    // off. In rows that are not shown, text and color are never compared.
    struct Case {
        LogType type;
        bool messageLog, errorLog;
        bool shown;
        const char* text;
        Color color;
    };
    const Color white{1, 1, 1, 1}, black{0, 0, 0, 1};
    const Case cases[] = {
        {LogType::Log, true, true, true, "msg\nat Frame()", white},
        {LogType::Assert, true, true, true, "msg\nat Frame()", white},
        {LogType::Error, true, true, true, "msg", black},
        {LogType::Exception, true, true, true, "msg", black},
        {LogType::Warning, true, true, false, "", white},
        {LogType::Log, false, true, false, "", white},
        {LogType::Assert, false, true, false, "", white},
        {LogType::Error, true, false, false, "", black},
        {LogType::Exception, true, false, false, "", black},
        {LogType::Warning, false, false, false, "", white},
    };
    for (const Case& c : cases) {
        // Emptying the column and running a frame before each row makes the count below 0 or 1 for
        // that row alone.
        screen->ClearLog_Button();
        app.StepFrames(1);
        screen->messageLog = c.messageLog;
        screen->errorLog = c.errorLog;
        screen->OnLogMessage("msg", "\nat Frame()", c.type);
        const std::string what = std::string(LogTypeName(c.type)) + " message " + (c.messageLog ? "on" : "off") +
                                 " error " + (c.errorLog ? "on" : "off");
        // An assertion rather than an expectation, because Line(0) below needs a child to exist.
        ASSERT_EQ(Lines(), c.shown ? 1 : 0) << what;
        if (!c.shown) continue;
        EXPECT_EQ(Line(0)->text(), c.text) << what;
        EXPECT_EQ(Line(0)->color, c.color) << what;
    }
}

TEST_F(DebugScreenTest, ALineIsLaidOutInTheFrameItArrivesAtTheEndOfTheColumn) {
    Boot(DebugLog::On);
    Debug::Log("first");
    // No frame is stepped between logging and measuring in this test; a StepFrames here would let
    // the ordinary layout pass hide a missing immediate layout.
    const float oneLine = screen->content->size().y;
    EXPECT_GT(oneLine, 0.0f) << "laid out without waiting for the frame's layout pass";
    Debug::LogError("a much longer second line that wraps onto more than one row of the strip across the screen");
    ASSERT_EQ(Lines(), 2);
    EXPECT_EQ(Line(1)->text().substr(0, 8), "a much l") << "the new line is the last child";
    auto* second = static_cast<RectTransform*>(screen->content->GetChild(1));
    auto* first = static_cast<RectTransform*>(screen->content->GetChild(0));
    // Screen y grows upwards, so "below" means that the second line's top edge is under the first
    // one's bottom edge. With the first line's bottom at 100, the second's top must be under
    // 100.5.
    EXPECT_LT(second->screenRect().yMax(), first->screenRect().y + 0.5f) << "placed below the first, this frame";
    EXPECT_GT(second->size().y, first->size().y * 1.5f) << "a wrapped line is as high as its rows";
    // The column must grow by the whole height of the new line, with half a unit of slack: a first
    // height of 20 and a second line of 40 need more than 59.5.
    EXPECT_GT(screen->content->size().y, oneLine + second->size().y - 0.5f);
}

TEST_F(DebugScreenTest, TheClearControlRemovesEveryLine) {
    Boot(DebugLog::On);
    for (int i = 0; i < 5; ++i) Debug::Log("line " + std::to_string(i));
    ASSERT_EQ(Lines(), 5);
    // The path is relative to the screen's own transform and must match the hierarchy that
    // BuildDebugScreen makes.
    GameObject* clear = FindObjectOfType<DebugScreen>()->transform()->Find("SafeArea/Panel/ClearButton")->gameObject();
    ASSERT_TRUE(EventSystem::Tap(clear));
    app.StepFrames(1);
    EXPECT_EQ(Lines(), 0);
    // One line, not six: clearing leaves the screen listening and brings nothing old back.
    Debug::Log("after");
    EXPECT_EQ(Lines(), 1);
}

TEST_F(DebugScreenTest, OffAsShippedItNeverListensAndIsNotDrawn) {
    Boot(DebugLog::AsAuthored);
    // Logged after Boot has already run the frame in which a listening screen subscribes, so an
    // empty column means it did not subscribe.
    Debug::LogError("nobody sees this on screen");
    app.StepFrames(1);
    EXPECT_EQ(Lines(), 0);
    EXPECT_FALSE(screen->transform()->Find("SafeArea/Panel")->gameObject()->activeSelf());
}

TEST_F(DebugScreenTest, ALineLoggedOnAnotherThreadArrivesOnlyWhenTheNextFrameStarts) {
    Boot(DebugLog::On);
    std::thread worker([] { Debug::LogError("from an ad network's thread"); });
    // Joining first makes sure the message has been logged, so the zero below means it is being
    // held back and not that the thread was slow.
    worker.join();
    EXPECT_EQ(Lines(), 0) << "nothing of the screen is touched from the other thread";
    app.StepFrames(1);
    ASSERT_EQ(Lines(), 1);
    EXPECT_EQ(Line(0)->text(), "from an ad network's thread");
}

TEST_F(DebugScreenTest, WithoutALineTemplateItWarnsOnceAndGoesOn) {
    Boot(DebugLog::On);
    int warnings = 0;
    // A second listener counts the warnings the screen raises. It captures a local by reference,
    // so it has to be unsubscribed before the test returns.
    int token = Debug::LogMessageReceived().Subscribe(
        [&](const std::string&, const std::string&, LogType type) { warnings += type == LogType::Warning; });
    // An empty template leaves the screen nothing to make a line from. Two errors then give no
    // lines and a single warning, not one for each.
    screen->textTemplate = Template();
    Debug::LogError("one");
    Debug::LogError("two");
    Debug::LogMessageReceived().Unsubscribe(token);
    EXPECT_EQ(Lines(), 0);
    EXPECT_EQ(warnings, 1);
}

}  // namespace

namespace {

// Errors of the start (a broken levels.json read while the first scene is
// built) come before the screen exists; once it is up they are its first
// lines, each once, and the live log follows them.
TEST(DebugScreenStartup, WhatWasLoggedBeforeTheScreenExistedIsShownOnceItIsUp) {
    Debug::SetEchoToStderr(false);
    // Collecting starts before any app exists. The fixture would not do here, as its app is
    // already built when a test body begins.
    StartupLog::Begin();
    Debug::LogError("before the first scene");
    HeadlessApp app;
    app.world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
    app.world().RegisterScene("First", [] {
        Debug::LogError("while the scene is built");
        Debug::LogWarning("a warning, never shown");
        BuildDebugScreen(DebugLog::On);
    });
    ASSERT_TRUE(app.Boot("First"));
    app.StepFrames(1);
    Debug::LogError("after the screen is up");
    app.StepFrames(1);
    Debug::SetEchoToStderr(true);
    RectTransform* content = DebugScreen::Instance()->content.Get();
    std::vector<std::string> lines;
    for (int i = 0; i < content->childCount(); ++i)
        lines.push_back(content->GetChild(i)->gameObject()->GetComponent<Text>()->text());
    EXPECT_EQ(lines, (std::vector<std::string>{"before the first scene", "while the scene is built",
                                               "after the screen is up"}));
}

TEST(DebugScreenStartup, TheStartIsKeptUpToItsLimitAndTheRestCounted) {
    Debug::SetEchoToStderr(false);
    StartupLog::Begin();
    // With a limit of N, N + 5 errors are logged: the first N are kept, the last 5 only counted,
    // and one closing entry tells that count, so Take returns N + 1 messages.
    for (std::size_t i = 0; i < StartupLog::kMaxMessages + 5; ++i) Debug::LogError("early " + std::to_string(i));
    std::vector<StartupLog::Message> taken = StartupLog::Take();
    Debug::LogError("after the take");
    Debug::SetEchoToStderr(true);
    ASSERT_EQ(taken.size(), StartupLog::kMaxMessages + 1);
    EXPECT_EQ(taken.front().condition, "early 0");
    EXPECT_EQ(taken.back().condition, "5 more start-up messages are not shown here");
    EXPECT_TRUE(StartupLog::Take().empty()) << "taken once; nothing is kept after";
}

TEST_F(DebugScreenTest, TheNewestLineStaysInViewUnlessTheReaderScrolledBack) {
    Boot(DebugLog::On);
    auto* scroll = screen->content->gameObject()->GetComponentInParent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    auto* view = static_cast<RectTransform*>(scroll->transform());
    for (int i = 0; i < 30; ++i) Debug::Log("line " + std::to_string(i));
    ASSERT_GT(screen->content->size().y, view->size().y) << "more lines than the strip holds";
    // True when the last line lies wholly within the strip's height, give or take half a unit.
    // Line and strip are both measured in screen space, so the scroll offset is already included.
    auto lastShown = [&] {
        Rect last = static_cast<RectTransform*>(screen->content->GetChild(Lines() - 1))->screenRect();
        return last.y >= view->screenRect().y - 0.5f && last.yMax() <= view->screenRect().yMax() + 0.5f;
    };
    EXPECT_TRUE(lastShown());
    scroll->SetVerticalNormalizedPosition(1.0f);  // back to the first lines
    app.StepFrames(1);
    Debug::Log("while reading the top");
    EXPECT_FALSE(lastShown());
    // 1 is the top whatever the column's height, so a line added at the bottom should leave the
    // position there.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 0.05f) << "the reader's place is kept";
}

}  // namespace

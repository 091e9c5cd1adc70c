// Work handed to the frame thread from other threads: it runs at the start of
// the next frame, on the frame thread, in posting order; after shutdown a post
// does nothing and says so. `make tsan` runs these under ThreadSanitizer.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/headless/HeadlessApp.h"
#include "platform/log.h"
#include "platform/thread.h"

namespace {

class FrameThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().RegisterScene("Empty", [] {});
        ASSERT_TRUE(app.Boot("Empty"));
        app.StepFrames(1);
    }
    HeadlessApp app;
};

TEST_F(FrameThreadTest, APostedTaskRunsOnTheFrameThreadAtTheStartOfTheNextFrame) {
    struct Updater : Component {
        std::vector<std::string>* order = nullptr;
        void Update() override { order->push_back("update"); }
    };
    std::vector<std::string> order;
    GameObject::Create("U")->AddComponent<Updater>()->order = &order;
    app.StepFrames(1);
    order.clear();
    FramePoster poster = FrameThread::Poster();
    std::thread::id ranOn;
    const std::thread::id frameThread = std::this_thread::get_id();
    std::thread other([&] {
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(poster.Post([&, i] {
                order.push_back("task" + std::to_string(i));
                ranOn = std::this_thread::get_id();
            }));
    });
    other.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the next frame";
    app.StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"task0", "task1", "task2", "update"}));
    EXPECT_EQ(ranOn, frameThread);
}

// Several threads post thousands of tasks while frames run: every task runs
// once, on the frame thread, and each thread's tasks run in its posting order.
TEST_F(FrameThreadTest, ManyThreadsPostingWhileFramesRunLoseNothingAndKeepTheirOrder) {
    constexpr int kThreads = 4;
    constexpr int kTasks = 2500;
    FramePoster poster = app.world().poster();
    std::vector<std::vector<int>> seen(kThreads);  // touched only on the frame thread
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kTasks; ++i) poster.Post([&seen, t, i] { seen[t].push_back(i); });
            ++finished;
        });
    while (finished.load() < kThreads) app.StepFrames(1);
    for (auto& thread : threads) thread.join();
    app.StepFrames(1);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(kTasks)) << "thread " << t;
        for (int i = 0; i < kTasks; ++i) ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(FrameThreadTest, ALogLineFromAnotherThreadReachesSubscribersOnTheFrameThread) {
    std::vector<std::string> received;
    std::thread::id receivedOn;
    int token = Debug::LogMessageReceived().Subscribe([&](const std::string& text, const std::string&, LogType) {
        received.push_back(text);
        receivedOn = std::this_thread::get_id();
    });
    Debug::SetEchoToStderr(false);
    std::thread([] { Debug::LogWarning("from the ad thread"); }).join();
    Debug::SetEchoToStderr(true);
    EXPECT_TRUE(received.empty());
    app.StepFrames(1);
    Debug::LogMessageReceived().Unsubscribe(token);
    EXPECT_EQ(received, std::vector<std::string>{"from the ad thread"});
    EXPECT_EQ(receivedOn, std::this_thread::get_id());
}

TEST(FrameThread, PostingAfterShutdownDoesNothingAndSaysSo) {
    FramePoster poster;
    bool ran = false;
    {
        HeadlessApp app;
        poster = app.world().poster();
        EXPECT_TRUE(poster.Post([&] { ran = true; }));
        // Shut down with that task still pending: it is dropped, not run.
    }
    testing::internal::CaptureStderr();
    bool posted = true;
    std::thread([&] { posted = poster.Post([&] { ran = true; }); }).join();
    bool postedEmpty = FramePoster().Post([] {});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(posted);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(postedEmpty) << "an empty poster drops the task too";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("after shutdown"), std::string::npos) << err;
}

// Two Worlds in one process keep their own queues.
TEST(FrameThread, EachWorldRunsOnlyItsOwnTasks) {
    HeadlessApp first;
    int ranFirst = 0;
    FramePoster firstPoster = first.world().poster();
    {
        HeadlessApp second;
        int ranSecond = 0;
        second.world().Post([&] { ++ranSecond; });
        firstPoster.Post([&] { ++ranFirst; });
        second.StepFrames(1);
        EXPECT_EQ(ranSecond, 1);
        EXPECT_EQ(ranFirst, 0);
    }
    first.StepFrames(1);
    EXPECT_EQ(ranFirst, 1);
}

}  // namespace

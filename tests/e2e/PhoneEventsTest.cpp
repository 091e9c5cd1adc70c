// The window's side of a phone's events, in this process on SDL's offscreen
// driver: SDL's own finger, mouse, window and app events pushed into its
// queue reach the game as a phone's would. With touch only, mouse events are
// ignored and a second finger is ignored while the first drags; a script's
// app events take SDL's queue; a hidden window pauses; a context loss leaves
// a context to draw in.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdl/GlContext.h"
#include "engine/sdl/SdlApp.h"
#include "platform/device.h"

namespace {

using Kind = InputState::PointerEvent;

class PhoneWindow : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // A 540 x 960 window; touch only when asked.
    ::testing::AssertionResult Open(bool touchOnly) {
        world_ = std::make_unique<World>();
        world_->RegisterScene("Empty", [] {});
        world_->Boot("Empty");
        app_ = std::make_unique<SdlApp>(*world_);
        app_->SetTouchOnly(touchOnly);
        std::string error;
        if (!app_->Open(540, 960, error)) return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess();
    }
    void TearDown() override {
        app_.reset();
        world_.reset();
    }
    // Runs one frame and returns the pointer events it saw, in window pixels (y down).
    std::vector<std::pair<Kind, Vector2>> Frame() {
        world_->RunFrame(1.0f / 60.0f);
        std::vector<std::pair<Kind, Vector2>> out;
        for (const auto& e : world_->input().frameEvents()) out.push_back({e.kind, {e.position.x, 960 - e.position.y}});
        return out;
    }
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x / 540.0f;
        e.tfinger.y = y / 960.0f;
        SDL_PushEvent(&e);
    }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    static void Window(SDL_WindowEventID event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    std::unique_ptr<World> world_;
    std::unique_ptr<SdlApp> app_;
};

TEST_F(PhoneWindow, ASecondFingerAndTheMouseAreIgnoredWhileTheFirstFingerDrags) {
    ASSERT_TRUE(Open(true));
    Frame();
    Finger(SDL_FINGERDOWN, 7, 270, 700);
    Finger(SDL_FINGERDOWN, 8, 50, 100);
    Mouse(SDL_MOUSEBUTTONDOWN, 400, 400);
    Finger(SDL_FINGERMOTION, 8, 60, 110);
    Mouse(SDL_MOUSEMOTION, 410, 410);
    Finger(SDL_FINGERMOTION, 7, 270, 600);
    Finger(SDL_FINGERUP, 8, 60, 110);
    auto events = Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, Kind::Down);
    EXPECT_NEAR(events[0].second.x, 270, 0.5f);
    EXPECT_NEAR(events[0].second.y, 700, 0.5f);
    EXPECT_EQ(events[1].first, Kind::Move);
    EXPECT_NEAR(events[1].second.y, 600, 0.5f);
    Mouse(SDL_MOUSEBUTTONUP, 410, 410);
    Finger(SDL_FINGERUP, 7, 280, 580);
    events = Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, Kind::Up);
    EXPECT_NEAR(events[0].second.x, 280, 0.5f);
    // With the first finger gone, the next one leads.
    Finger(SDL_FINGERDOWN, 8, 100, 200);
    events = Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, Kind::Down);
    EXPECT_NEAR(events[0].second.y, 200, 0.5f);
}

// A touch held when the app leaves ends there: after the return, the next
// touch leads (it was ignored as a second finger, and input was dead).
TEST_F(PhoneWindow, ATouchHeldIntoTheBackgroundEndsThereAndTheNextTouchLeads) {
    ASSERT_TRUE(Open(true));
    Frame();
    Finger(SDL_FINGERDOWN, 7, 270, 700);
    Finger(SDL_FINGERMOTION, 7, 270, 650);
    Frame();
    EXPECT_TRUE(world_->input().pointerHeld());
    app_->SetScript(InputScript::Parse(R"([{"frame": 3, "app": "background"}, {"frame": 5, "app": "foreground"}])").value());
    Frame();
    Frame();
    Frame();
    ASSERT_FALSE(world_->app().paused());
    Finger(SDL_FINGERDOWN, 9, 100, 200);
    auto events = Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, Kind::Up);
    EXPECT_NEAR(events[0].second.y, 650, 0.5f) << "the held touch ends where it was";
    EXPECT_EQ(events[1].first, Kind::Down);
    EXPECT_NEAR(events[1].second.y, 200, 0.5f);
    Finger(SDL_FINGERUP, 7, 270, 650);  // the old finger's late release is nobody's
    Finger(SDL_FINGERMOTION, 9, 100, 180);
    events = Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, Kind::Move);
}

TEST_F(PhoneWindow, WithoutTouchOnlyTheMouseIsThePointer) {
    ASSERT_TRUE(Open(false));
    Frame();
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    Finger(SDL_FINGERDOWN, 3, 300, 300);  // the mouse holds the pointer
    Mouse(SDL_MOUSEBUTTONUP, 110, 210);
    auto events = Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].first, Kind::Down);
    EXPECT_NEAR(events[0].second.x, 100, 0.5f);
    EXPECT_EQ(events[1].first, Kind::Up);
}

TEST_F(PhoneWindow, AScriptsAppEventsGoThroughSdlsQueueAndAHiddenWindowPauses) {
    ASSERT_TRUE(Open(false));
    std::vector<Uint32> seen;
    SDL_EventFilter watch = [](void* out, SDL_Event* e) {
        if (e->type >= SDL_APP_TERMINATING && e->type <= SDL_APP_DIDENTERFOREGROUND)
            static_cast<std::vector<Uint32>*>(out)->push_back(e->type);
        return 0;
    };
    SDL_AddEventWatch(watch, &seen);
    auto script = InputScript::Parse(R"([{"frame": 3, "app": "background"}, {"frame": 5, "app": "foreground"},
                                         {"frame": 6, "app": "low-memory"}])");
    ASSERT_TRUE(script.ok()) << script.error();
    app_->SetScript(std::move(script).value());
    Frame();
    Frame();
    Frame();
    EXPECT_TRUE(world_->app().inBackground());
    EXPECT_TRUE(Application::isPaused());
    const double pausedAt = world_->time();
    app_->WaitForEvent(5);  // as the window's loop does while paused
    Frame();
    EXPECT_EQ(world_->time(), pausedAt);
    app_->WaitForEvent(5);
    Frame();
    EXPECT_FALSE(world_->app().paused()) << "the foreground of frame 5 came late";
    Frame();
    SDL_DelEventWatch(watch, &seen);
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERBACKGROUND,
                                         SDL_APP_WILLENTERFOREGROUND, SDL_APP_DIDENTERFOREGROUND, SDL_APP_LOWMEMORY}));

    Window(SDL_WINDOWEVENT_HIDDEN);
    Frame();
    EXPECT_TRUE(world_->app().paused());
    Window(SDL_WINDOWEVENT_SHOWN);
    Frame();
    EXPECT_FALSE(world_->app().paused());
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Frame();
    EXPECT_TRUE(Application::isPaused());
    Window(SDL_WINDOWEVENT_RESTORED);
    Frame();
    EXPECT_FALSE(Application::isPaused());
}

TEST_F(PhoneWindow, TheSystemsEndQuits) {
    ASSERT_TRUE(Open(false));
    app_->SetScript(InputScript::Parse(R"([{"frame": 2, "app": "terminate"}])").value());
    Frame();
    EXPECT_FALSE(world_->quitRequested);
    Frame();
    EXPECT_TRUE(world_->quitRequested);
    EXPECT_TRUE(app_->closeRequested());
}

TEST_F(PhoneWindow, AContextLossLeavesANewContextThatDraws) {
    ASSERT_TRUE(Open(false));
    Frame();
    const unsigned before = GlContext::Generation();
    app_->SetScript(InputScript::Parse(R"([{"frame": 2, "app": "context-loss"}])").value());
    Frame();
    EXPECT_EQ(GlContext::Generation(), before + 1);
    EXPECT_FALSE(world_->quitRequested);
    Frame();
    EXPECT_FALSE(world_->quitRequested) << "the frame after the loss did not draw";
}

}  // namespace

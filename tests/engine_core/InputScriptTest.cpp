// The headless input script: its accepted forms, its errors, and the frame in
// which each event reaches the game.

#include <gtest/gtest.h>

#include "engine/headless/HeadlessApp.h"
#include "engine/core/InputScript.h"

namespace {

// Feeds JSON text to the input script parser and checks what comes out, then plays parsed scripts
// through a headless app to see where and when the events land. Parsing gives a result that holds
// either a script or an error text, so ok() is checked before the script or the message is relied
// on. Playback goes by frame number: an event is due in the frame it names, counted from 1, so the
// number of frames a test steps decides what it sees.
TEST(InputScript, ParsesEveryKindAndOrdersByFrame) {
    auto script = InputScript::Parse(R"([
        {"frame": 3, "key": "P"},
        {"frame": 1, "pointer": "down", "x": 10, "y": 20},
        {"frame": 2, "pointer": "move", "x": 11.5, "y": 21},
        {"frame": 2, "pointer": "up", "x": 12, "y": 22},
        {"frame": 4, "tap": "Canvas/Button"}
    ])");
    ASSERT_TRUE(script.ok()) << script.error();
    const auto& e = script.value().events();
    ASSERT_EQ(e.size(), 5u);
    // Sorted by frame, the text order 3, 1, 2, 2, 4 becomes down, move, up, P, tap. The two events
    // of frame 2 keep their text order, so the move stays ahead of the up.
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::PointerDown);
    EXPECT_EQ(e[1].kind, ScriptEvent::Kind::PointerMove);
    EXPECT_EQ(e[2].kind, ScriptEvent::Kind::PointerUp);
    EXPECT_EQ(e[3].kind, ScriptEvent::Kind::Key);
    EXPECT_EQ(e[4].path, "Canvas/Button");
    EXPECT_FLOAT_EQ(e[1].position.x, 11.5f);
}

TEST(InputScript, RejectsMalformedScriptsWithAMessage) {
    for (const char* text : {
             "",
             "{}",
             "[1]",
             R"([{"pointer": "down", "x": 1, "y": 2}])",
             R"([{"frame": 0, "key": "P"}])",
             R"([{"frame": 1}])",
             R"([{"frame": 1, "pointer": "sideways", "x": 1, "y": 2}])",
             R"([{"frame": 1, "pointer": "down", "x": "1", "y": 2}])",
             R"([{"frame": 1, "key": "NoSuchKey"}])",
             R"([{"frame": 1, "tap": 5}])",
             R"([{"frame": 1, "key": "P", "tap": "X"}])",
             R"([{"frame": 1, "pointer": "down", "x": 1e300, "y": 2}])",
             R"([{"frame": 1, "pointer": "down", "x": 1, "y": -100001}])",
             R"([{"frame": 1, "app": "sleep"}])",
             R"([{"frame": 1, "app": 3}])",
             R"([{"frame": 1, "app": "background", "key": "P"}])",
             "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
         }) {
        auto script = InputScript::Parse(text);
        EXPECT_FALSE(script.ok()) << text;
        // EXPECT_FALSE does not stop the test, so the message is read only when there is one.
        if (!script.ok()) {
            EXPECT_FALSE(script.error().empty());
        }
    }
}

// A frame that cannot be used is refused for what is wrong with it.
TEST(InputScript, ABadFrameIsRefusedForWhatIsWrongWithIt) {
    const struct {
        const char* frame;
        const char* says;
    } cases[] = {
        {"2.5", "event 0: \"frame\" is 2.5, not a whole number"},
        {"1e30", "event 0: \"frame\" is 1e+30, more than the 9223372036854775807 frames a run can count"},
        {"18446744073709551615", "is 18446744073709551615, more than the 9223372036854775807 frames"},
        {"0", "event 0: \"frame\" is 0; frames count from 1"},
        {"-4", "\"frame\" is -4; frames count from 1"},
        {"\"3\"", "\"frame\" is \"3\", not a number"},
    };
    // Each frame text is pasted in as it stands, so 1e30 reaches the parser as a number and "3",
    // which brings its own quotes, as a string.
    for (const auto& c : cases) {
        auto script = InputScript::Parse(std::string(R"([{"frame": )") + c.frame + R"(, "key": "P"}])");
        ASSERT_FALSE(script.ok()) << c.frame;
        // The expected text may sit anywhere in the message, which lets some cases leave out the
        // event prefix.
        EXPECT_NE(script.error().find(c.says), std::string::npos) << c.frame << ": " << script.error();
    }
    // 3.0 is written with a fraction but is a whole number, so it counts as frame 3.
    auto whole = InputScript::Parse(R"([{"frame": 3.0, "key": "P"}])");
    ASSERT_TRUE(whole.ok()) << whole.error();
    EXPECT_EQ(whole.value().LastFrame(), 3);
}

TEST(InputScript, AppEventsGoToTheBackendsSinkOrElseToTheWorld) {
    const std::pair<const char*, AppEvent> names[] = {
        {"background", AppEvent::Background}, {"foreground", AppEvent::Foreground},
        {"low-memory", AppEvent::LowMemory},   {"terminate", AppEvent::Terminate},
        {"context-loss", AppEvent::ContextLoss},
    };
    std::string text = "[";
    // Before the first event the text is just the opening bracket, so the size test puts a comma
    // before every event but the first.
    for (const auto& [name, event] : names) text += std::string(text.size() > 1 ? "," : "") + R"({"frame": 2, "app": ")" + name + "\"}";
    auto parsed = InputScript::Parse(text + "]");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    HeadlessApp app;
    app.world().RegisterScene("S", [] {});
    ASSERT_TRUE(app.Boot("S"));
    InputScript script = parsed.value();
    std::vector<AppEvent> posted;
    // Feed runs in each frame's input phase. All five events name frame 2, so they arrive together
    // in the second step, in text order.
    app.world().AddSystem(World::Phase::Input, [&] { script.Feed(app.world(), [&](AppEvent e) { posted.push_back(e); }); });
    app.StepFrames(2);
    ASSERT_EQ(posted.size(), std::size(names));
    for (std::size_t i = 0; i < posted.size(); ++i) EXPECT_EQ(posted[i], names[i].second) << names[i].first;
    EXPECT_FALSE(app.world().app().paused()) << "an event given to the sink also reached the world";
    EXPECT_FALSE(app.world().quitRequested);
    // Without a sink (headless), the world's lifecycle takes them.
    app.backend().SetScript(InputScript::Parse(R"([{"frame": 3, "app": "background"}])").value());
    // Two frames have run, so this step is frame 3, the one the new script names.
    app.StepFrames(1);
    EXPECT_TRUE(app.world().app().inBackground());
}

TEST(InputScript, MissingFileIsAnError) { EXPECT_FALSE(InputScript::Load("/nonexistent/script.json").ok()); }

TEST(InputScript, AFarPointerSaysWhereAndTheLastFrameIsKnown) {
    auto far = InputScript::Parse(R"([{"frame": 2, "pointer": "down", "x": 1e300, "y": 2}])");
    ASSERT_FALSE(far.ok());
    EXPECT_NE(far.error().find("\"x\" is 1e+300, beyond 100000 pixels"), std::string::npos) << far.error();
    auto script = InputScript::Parse(R"([{"frame": 9, "key": "P"}, {"frame": 4, "key": "P"}])");
    ASSERT_TRUE(script.ok());
    // The last frame is the highest number, not the last entry in the text, where 4 comes after 9.
    EXPECT_EQ(script.value().LastFrame(), 9);
    // An empty list is a valid script. Its 0 cannot be mistaken for a real frame, as frames count
    // from 1.
    EXPECT_EQ(InputScript::Parse("[]").value().LastFrame(), 0);
}

TEST(InputScript, PointerEventsArriveInTheirFrameWithBottomLeftCoordinates) {
    struct Probe : Component {
        std::vector<std::pair<long long, Vector2>> downs;
        void Update() override {
            if (Input::GetMouseButtonDown(0)) downs.push_back({Time::FrameCount(), Input::MousePosition().xy()});
        }
    };
    HeadlessApp app(1.0f / 60.0f, 540, 960);
    Probe* probe = nullptr;
    app.world().RegisterScene("S", [&] { probe = GameObject::Create("P")->AddComponent<Probe>(); });
    ASSERT_TRUE(app.Boot("S"));
    auto script = InputScript::Parse(R"([{"frame": 3, "pointer": "down", "x": 100, "y": 60}])");
    ASSERT_TRUE(script.ok());
    app.backend().SetScript(std::move(script.value()));
    // Two frames past the event show that the press counts as down in frame 3 alone.
    app.StepFrames(5);
    ASSERT_EQ(probe->downs.size(), 1u);
    EXPECT_EQ(probe->downs[0].first, 3);
    EXPECT_FLOAT_EQ(probe->downs[0].second.x, 100.0f);
    // Script y runs down from the top and game y runs up from the bottom: 960 - 60 = 900.
    EXPECT_FLOAT_EQ(probe->downs[0].second.y, 900.0f);
}

}  // namespace

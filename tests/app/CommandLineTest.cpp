// Parsing of the spindle command line: accepted forms and one-line errors.

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, HeadlessRunWithEveryOption) {
    auto parsed = ParseCommandLine({"--headless", "--frames", "30", "--dt", "0.02", "--scene", "SampleScene",
                                    "--level", "3", "--data-dir", "/tmp/d", "--script", "s.json", "--dump",
                                    "out.json", "--debug-log"});
    // The assertion ends the test on a refused line, so the optional below is never dereferenced
    // empty, and the parser's own message shows up in the failure.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const CommandLine& cl = *parsed.options;
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(*cl.frames, 30);
    EXPECT_FLOAT_EQ(cl.dt, 0.02f);
    EXPECT_EQ(cl.scene, "SampleScene");
    EXPECT_EQ(*cl.level, 3);
    EXPECT_EQ(cl.dataDir, "/tmp/d");
    EXPECT_EQ(cl.scriptPath, "s.json");
    EXPECT_EQ(cl.dumpPath, "out.json");
    EXPECT_TRUE(cl.debugLog);
}

TEST(CommandLine, WindowOptions) {
    auto parsed = ParseCommandLine({"--window", "720x1280", "--safe-area", "0,40,720,1200", "--frames", "5",
                                    "--screenshot", "a.png"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->windowWidth, 720);
    EXPECT_EQ(parsed.options->windowHeight, 1280);
    ASSERT_TRUE(parsed.options->safeArea);
    EXPECT_FLOAT_EQ(parsed.options->safeArea->y, 40.0f);
    // The four numbers are two corners rather than a position and a size: the height is 1200 - 40
    // = 1160.
    EXPECT_FLOAT_EQ(parsed.options->safeArea->height, 1160.0f);
    EXPECT_FALSE(parsed.options->debugLog) << "the on-screen log is off unless asked for";
    EXPECT_EQ(parsed.options->glesMajor, 0) << "GL ES 3.0, else 2.0, unless a version is asked for";
    EXPECT_FALSE(parsed.options->touch);
    EXPECT_FALSE(parsed.options->dtGiven) << "the window's game time follows the clock unless --dt is given";
}

TEST(CommandLine, PhoneOptionsForTheWindow) {
    // Here --frames is accepted without --headless, so a frame count can also bound a window run.
    auto parsed = ParseCommandLine({"--gles", "2", "--touch", "--dt", "0.025", "--frames", "5"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->glesMajor, 2);
    EXPECT_TRUE(parsed.options->touch);
    // A separate flag is needed because dt holds a usable value either way; the number alone
    // cannot tell a given step from the default.
    EXPECT_TRUE(parsed.options->dtGiven);
    EXPECT_FLOAT_EQ(parsed.options->dt, 0.025f);
    EXPECT_EQ(ParseCommandLine({"--gles", "3"}).options->glesMajor, 3);
}

TEST(CommandLine, BadInputGivesOneLine) {
    // Most rows break a single rule, so a lost check shows up as one failing row. A few are
    // subtle: 1e-45 is above zero as a float yet still refused, 99999999999 does not fit a 32-bit
    // int, and "--scene --dump" must not take the next option as its value. The safe area ending
    // at 961 is refused with no --window given, while 960 is accepted further down, so it is held
    // against a default height of 960.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--headless"},
        {"--headless", "--frames"},
        {"--headless", "--frames", "0"},
        {"--headless", "--frames", "ten"},
        {"--headless", "--frames", "5", "--dt", "-1"},
        {"--headless", "--frames", "5", "--dt", "nan"},
        {"--headless", "--frames", "5", "--screenshot", "x.png"},
        {"--frames", "5", "--scene"},
        {"--frames", "5", "--scene", "--dump", "x"},
        {"--window", "100"},
        {"--window", "10x10"},
        {"--safe-area", "0,0,10"},
        {"--safe-area", "10,0,5,10"},
        {"--level", "99999999999"},
        {"--headless", "--frames", "5", "--dt", "1e-45"},
        {"--headless", "--frames", "5", "--dt", "0"},
        {"--safe-area", "5000,5000,9000,9000"},
        {"--window", "600x800", "--safe-area", "0,0,601,800"},
        {"--safe-area", "0,0,540,961"},
        {"--ads"},
        {"--ads", "--frames", "5"},
        {"--ads", "fill=1.5"},
        {"--ads", "fill=-0.1"},
        {"--ads", "latency=-1"},
        {"--ads", "latency=soon"},
        {"--ads", "duration=0"},
        {"--ads", "close=sometimes"},
        {"--ads", "fill"},
        {"--ads", "fill=1,"},
        {"--ads", "speed=2"},
        {"--ads", "seed=1.5"},
        {"--debug-log", "yes"},
        {"--gles"},
        {"--gles", "1"},
        {"--gles", "2.0"},
        {"--gles", "--touch"},
        {"--touch", "yes"},
        {"--headless", "--frames", "5", "--touch"},
        {"--headless", "--frames", "5", "--gles", "2"},
        {"--platform"},
        {"--platform", "Android"},
        {"--platform", "windows"},
        {"--platform", "--touch"},
        {"--export-piece", "1"},
        {"--export-piece", "one", "--out", "x.stl"},
        {"--out", "x.stl"},
        {"--export-piece", "1", "--out", "x.stl", "--length", "0"},
        {"--export-piece", "1", "--out", "x.stl", "--length", "5000"},
        {"--export-piece", "1", "--out", "x.stl", "--replay-piece", "1"},
        {"--replay-piece", "1"},
        {"--headless", "--replay-piece"},
        {"--headless", "--replay-piece", "1", "--frames", "5"},
        {"--headless", "--replay-piece", "1", "--script", "s.json"},
    };
    for (const auto& args : bad) {
        auto parsed = ParseCommandLine(args);
        std::string joined;
        // The rows carry no names, so the arguments are joined again to tell which one failed.
        for (const auto& a : args) joined += a + " ";
        // A refusal has three parts: no options, a message, and no line break in it, so that a
        // caller can print it as a single line.
        EXPECT_FALSE(parsed.options) << joined;
        EXPECT_FALSE(parsed.error.empty()) << joined;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << joined;
    }
}

TEST(CommandLine, ShelfPieceRuns) {
    auto exported = ParseCommandLine({"--export-piece", "4", "--out", "p.obj", "--length", "150"});
    ASSERT_TRUE(exported.options) << exported.error;
    EXPECT_EQ(*exported.options->exportPiece, 4);
    EXPECT_EQ(exported.options->outPath, "p.obj");
    // Exact comparison is fine here, since 150 and 100 are both represented exactly as floats.
    // Lengths of 0 and 5000 are among the refused rows above.
    EXPECT_EQ(exported.options->lengthMm, 150.0f);
    EXPECT_EQ(ParseCommandLine({"--export-piece", "4", "--out", "p.stl"}).options->lengthMm, 100.0f);
    // A replay needs no --frames: the piece's own frames are played.
    auto replayed = ParseCommandLine({"--headless", "--replay-piece", "2", "--dump", "d.json"});
    ASSERT_TRUE(replayed.options) << replayed.error;
    EXPECT_EQ(*replayed.options->replayPiece, 2);
    // This checks that the optional is empty, not that it holds zero. Giving --frames together
    // with --replay-piece is refused outright.
    EXPECT_FALSE(replayed.options->frames);
}

TEST(CommandLine, AdSettings) {
    // The keys may come in any order. A fill of 0 is the lowest accepted value; -0.1 and 1.5 are
    // refused above.
    auto parsed = ParseCommandLine({"--ads", "latency=0.25,fill=0,close=early,duration=3,seed=9"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    ASSERT_TRUE(parsed.options->ads);
    // This reference points into parsed, so the checks made through it have to come before parsed
    // is assigned again below.
    const AdSim::Config& ads = *parsed.options->ads;
    EXPECT_DOUBLE_EQ(ads.latency, 0.25);
    EXPECT_DOUBLE_EQ(ads.fill, 0.0);
    EXPECT_EQ(ads.close, AdSim::CloseMode::Early);
    EXPECT_DOUBLE_EQ(ads.duration, 3.0);
    EXPECT_EQ(ads.seed, 9u);
    // Unnamed keys keep their defaults.
    parsed = ParseCommandLine({"--ads", "close=end"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->ads->close, AdSim::CloseMode::End);
    EXPECT_DOUBLE_EQ(parsed.options->ads->latency, 0.5);
    EXPECT_DOUBLE_EQ(parsed.options->ads->fill, 1.0);
    // Without --ads the optional stays empty instead of holding a default configuration, so
    // callers can tell the two apart.
    EXPECT_FALSE(ParseCommandLine({}).options->ads);
}

TEST(CommandLine, PlatformNames) {
    // With no option the platform is the same one that "desktop" names. Names are matched by case:
    // "Android" is refused above.
    EXPECT_EQ(ParseCommandLine({}).options->platform, RuntimePlatform::LinuxPlayer);
    const std::pair<const char*, RuntimePlatform> names[] = {
        {"android", RuntimePlatform::Android},
        {"ios", RuntimePlatform::IPhonePlayer},
        {"desktop", RuntimePlatform::LinuxPlayer},
    };
    for (const auto& [name, platform] : names) {
        auto parsed = ParseCommandLine({"--platform", name});
        ASSERT_TRUE(parsed.options) << name << ": " << parsed.error;
        EXPECT_EQ(parsed.options->platform, platform) << name;
    }
    // The help text has to hold this exact run of names, so adding a platform means changing the
    // help, this string and the table above.
    EXPECT_NE(std::string(HelpText()).find("--platform android|ios|desktop"), std::string::npos);
}

TEST(CommandLine, EdgeValuesThatAreStillGood) {
    // The element type is spelled out because a loop over a braced list cannot deduce it from
    // nested braces. The last row names the safe area before the window: 700 is wider than the
    // default window's 540, so it passes only if the area is checked after all options are read.
    for (const std::vector<std::string>& args : {
             std::vector<std::string>{"--headless", "--frames", "1", "--dt", "0.0001"},
             std::vector<std::string>{"--safe-area", "0,0,540,960"},
             std::vector<std::string>{"--safe-area", "0,0,700,900", "--window", "700x900"},
         }) {
        auto parsed = ParseCommandLine(args);
        // The message reads the first two arguments, so each row needs at least two.
        EXPECT_TRUE(parsed.options) << args[0] << " " << args[1] << ": " << parsed.error;
    }
}

TEST(CommandLine, HelpNamesTheEnvironment) {
    std::string help = HelpText();
    // Only the presence of each name is checked, so the wording around it can change freely.
    for (const char* name : {"SPINDLE_ASSETS", "SPINDLE_DATA_DIR", "SDL_VIDEODRIVER"})
        EXPECT_NE(help.find(name), std::string::npos) << name;
}

TEST(CommandLine, HelpWinsOverMissingValues) {
    // On its own, --headless is refused for want of --frames; with --help beside it the parse must
    // still succeed.
    auto parsed = ParseCommandLine({"--headless", "--help"});
    ASSERT_TRUE(parsed.options);
    EXPECT_TRUE(parsed.options->help);
}

}  // namespace

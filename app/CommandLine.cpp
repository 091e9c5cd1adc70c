/*
 * Turns the program's argument strings into a CommandLine, or into one message saying what is
 * wrong with them. Small parsers at the top each convert one kind of value and refuse text that
 * does not match in full. ParseCommandLine walks the arguments once with those parsers, checking
 * each option by itself, and only afterwards checks the options against each other, so their order
 * does not matter. The first problem ends the work. Paths and scene names are only stored, so
 * whether they exist is for the caller to find out.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// A shorter frame than this is no frame a device shows; 1e-45 s would stall
// every timed routine of the game.
constexpr float kMinFrameTime = 0.0001f;

// The end test refuses text with something left over, such as "12a", though out already holds 12
// by then. Empty text, a leading space or plus sign, and a number too large for long long fail as
// well; a leading minus is accepted.
bool ParseInt(const std::string& text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Succeeds only if strtof used the whole text. The empty check is needed because with "" the end
// pointer equals the end of the text, which would pass as 0. The isfinite check refuses "inf",
// "nan" and numbers too large for a float, so the range tests in the callers never meet a NaN. On
// failure out has still been overwritten.
bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size() && std::isfinite(out);
}

// Reads a size such as "540x960": the split at index 3 gives "540" and "960". A second x, as in
// "540x960x2", stays in the right half and makes ParseInt fail. w and h are written only on
// success.
bool ParseSize(const std::string& text, int& w, int& h) {
    std::size_t x = text.find('x');
    long long a = 0, b = 0;
    if (x == std::string::npos || !ParseInt(text.substr(0, x), a) || !ParseInt(text.substr(x + 1), b)) return false;
    // Checked while the numbers are still long long, so the casts below cannot lose anything.
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

// Reads two corners and stores a corner with a size: "10,20,500,900" becomes x 10, y 20, width
// 490, height 880. The upper limits are not checked here, because a --window further along may
// still change the window size.
bool ParseArea(const std::string& text, Rect& area) {
    float v[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t comma = text.find(',', start);
        // The first three numbers must be followed by a comma and the fourth must not, so both
        // "1,2,3" and "1,2,3,4,5" are refused.
        if ((i < 3) != (comma != std::string::npos)) return false;
        if (!ParseFloat(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start), v[i]))
            return false;
        // After the fourth number comma is npos and this wraps to 0, which does no harm since the
        // loop ends there.
        start = comma + 1;
    }
    if (v[2] <= v[0] || v[3] <= v[1] || v[0] < 0 || v[1] < 0) return false;
    area = {v[0], v[1], v[2] - v[0], v[3] - v[1]};
    return true;
}

// Matches exact lower-case names only and leaves platform as it was on failure. "desktop" gives
// LinuxPlayer whatever system the program runs on.
bool ParsePlatform(const std::string& text, RuntimePlatform& platform) {
    if (text == "android")
        platform = RuntimePlatform::Android;
    else if (text == "ios")
        platform = RuntimePlatform::IPhonePlayer;
    else if (text == "desktop")
        platform = RuntimePlatform::LinuxPlayer;
    else
        return false;
    return true;
}

}  // namespace

// The limits and defaults in this text are typed out by hand, so a change to a range in
// ParseCommandLine has to be repeated here. The raw string ends at the first closing parenthesis
// followed by a double quote, so the text itself must not contain that pair.
const char* HelpText() {
    return R"(spindle: a wood-turning game

Usage:
  spindle [options]                       open the game window
  spindle --headless --frames N [options] run without a window

Options:
  --headless            run without a window or GPU, frame by frame
  --frames N            run N frames, then quit (required with --headless)
  --dt SECONDS          frame time of a headless run, 0.0001 to 1 (default 1/60);
                        in the window, game time goes on by it each frame instead
                        of by the clock, so a scripted run repeats
  --scene NAME          start in the scene NAME instead of the first scene
                        (Splash, MainMenu, LevelSelect, SampleScene, ...)
  --level N             make level N the active level when starting in SampleScene
  --data-dir DIR        keep saves and preferences in DIR (also SPINDLE_DATA_DIR);
                        one instance at a time: a second one on DIR saves nothing;
                        DIR must be a folder (made if missing), not in the assets
  --script FILE         play a JSON array of timed input events:
                          {"frame":F,"pointer":"down"|"move"|"up","x":X,"y":Y}
                          {"frame":F,"key":"P"}
                          {"frame":F,"tap":"Canvas/Panel/Button"}
                          {"frame":F,"app":"background"|"foreground"|"low-memory"|
                                         "terminate"|"context-loss"}
                        (app events reach the game as a phone's system sends them;
                        context-loss drops the GL context and makes a new one)
                        frames count from 1; x, y are window pixels from the top-left;
                        an event after the last frame of --frames N is an error
  --dump FILE           write a JSON snapshot at the end: frame count, active scene,
                        object tree, preferences and the game's own sections;
                        never onto the game's saves, preferences or assets; a FIFO,
                        a device (/dev/null) or /dev/stdout is written into as it is
  --window WxH          window size in pixels (default 540x960)
  --safe-area X0,Y0,X1,Y1
                        pretend only this part of the window is safe (a phone notch),
                        pixels from the bottom-left, inside the window
  --screenshot FILE     write a PNG of the last frame (window only)
  --platform android|ios|desktop
                        the runtime platform the game reports (default desktop):
                        objects made for one platform show on it alone (the quit
                        control of the main menu only on desktop)
  --gles 2|3            the OpenGL ES version to ask for, with no fallback
                        (default: 3.0, else 2.0)
  --touch               the mouse reaches the game as touches, as on a phone;
                        mouse events themselves are ignored
  --ads SETTINGS        the stand-in ad networks, as key=value pairs with commas:
                          latency=S   seconds a load takes (default 0.5)
                          fill=F      chance 0 to 1 that a load gets an ad (default 1)
                          duration=S  seconds a full-screen ad runs (default 5)
                          close=player|early|end
                                      who closes a full-screen ad: the player with its
                                      close control (default), the network halfway
                                      through (no reward), or the network at the end
                          seed=N      the fill draws' seed (default 1)
                        e.g. --ads latency=0.5,fill=1.0,close=end,duration=5
  --export-piece LEVEL  write the shelf's piece of LEVEL for 3D printing to --out FILE
                        and quit: FILE.stl (binary STL) or FILE.obj (OBJ with the
                        paint as vertex colours, and FILE.mtl beside it)
  --out FILE            where --export-piece writes
  --length MM           the exported log's length in millimetres, 1 to 2000
                        (default 100); its uncut radius is a third of that
  --replay-piece LEVEL  with --headless: play the input the shelf's piece of LEVEL
                        was turned with again, in a scratch data folder, and check
                        that it makes the same wood bit for bit (exit 3 if not);
                        the frame count and times are the piece's own
  --debug-log           show the game's log on screen (errors in black, other
                        messages in white), to describe a problem you report
  --help                show this text

Environment:
  SPINDLE_DATA_DIR      the data folder (saves, preferences), as --data-dir
  SPINDLE_ASSETS        the asset folder (levels.json, tools.json, sprites, fonts,
                        shaders, sounds) instead of the one built in
  SDL_VIDEODRIVER       the window system SDL uses (offscreen: no X server needed)

Exit codes: 0 done, 1 unexpected error or the dump, screenshot or export cannot be
written (a window run that ends paused has no frame to shoot),
2 bad command line, script, scene, missing display or no such piece on the shelf,
3 a replayed piece came out different.
)";
}

// Returns either the options with an empty error, or no options and a message. A repeated option
// is not an error: the later value replaces the earlier one.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    // Whatever cl has gathered is dropped, which is why the parsers may write straight into its
    // fields before the range checks.
    auto fail = [](std::string message) { return ParsedCommandLine{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument as the option's value and moves i onto it, so the loop goes on
        // with the argument after that. An argument starting with two dashes is not taken, so
        // "--scene --touch" reports a missing scene name. One dash is allowed, which lets "--level
        // -5" through. An empty argument counts as a value, hence the separate empty checks below.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (flag == "--help" || flag == "-h") {
            cl.help = true;
        } else if (flag == "--headless") {
            cl.headless = true;
        } else if (flag == "--frames") {
            long long n = 0;
            if (!value(v) || !ParseInt(v, n) || n < 1) return fail("--frames needs a whole number of 1 or more");
            cl.frames = n;
        } else if (flag == "--dt") {
            // The lower limit is inclusive: "0.0001" parses to the same float as kMinFrameTime.
            if (!value(v) || !ParseFloat(v, cl.dt) || cl.dt < kMinFrameTime || cl.dt > 1.0f)
                return fail("--dt needs a number of seconds from 0.0001 to 1");
            // dt is a plain float and cannot show whether it was set, and the --replay-piece check
            // below needs to know.
            cl.dtGiven = true;
        } else if (flag == "--scene") {
            if (!value(cl.scene) || cl.scene.empty()) return fail("--scene needs a scene name");
        } else if (flag == "--level") {
            long long n = 0;
            // The limits are those of a 32-bit int, so the cast below keeps the value.
            if (!value(v) || !ParseInt(v, n) || n < -2147483648LL || n > 2147483647LL)
                return fail("--level needs a level number");
            cl.level = static_cast<int>(n);
        } else if (flag == "--data-dir") {
            if (!value(cl.dataDir) || cl.dataDir.empty()) return fail("--data-dir needs a folder");
        } else if (flag == "--script") {
            if (!value(cl.scriptPath) || cl.scriptPath.empty()) return fail("--script needs a file");
        } else if (flag == "--dump") {
            if (!value(cl.dumpPath) || cl.dumpPath.empty()) return fail("--dump needs a file");
        } else if (flag == "--window") {
            if (!value(v) || !ParseSize(v, cl.windowWidth, cl.windowHeight))
                return fail("--window needs WIDTHxHEIGHT, each 64 to 8192 pixels");
        } else if (flag == "--safe-area") {
            Rect area;
            if (!value(v) || !ParseArea(v, area)) return fail("--safe-area needs X0,Y0,X1,Y1 with X1 > X0 and Y1 > Y0");
            cl.safeArea = area;
        } else if (flag == "--ads") {
            if (!value(v)) return fail("--ads needs settings such as latency=0.5,fill=1.0");
            AdSim::ParsedConfig ads = AdSim::ParseConfig(v);
            // The message from the settings parser is passed on with the option's name in front.
            if (!ads.config) return fail("--ads: " + ads.error);
            cl.ads = *ads.config;
        } else if (flag == "--gles") {
            // Compared as text, so "3.0" and "03" are refused.
            if (!value(v) || (v != "2" && v != "3")) return fail("--gles needs 2 or 3");
            cl.glesMajor = v == "2" ? 2 : 3;
        } else if (flag == "--touch") {
            cl.touch = true;
        } else if (flag == "--platform") {
            if (!value(v) || !ParsePlatform(v, cl.platform)) return fail("--platform needs android, ios or desktop");
        } else if (flag == "--debug-log") {
            cl.debugLog = true;
        } else if (flag == "--export-piece" || flag == "--replay-piece") {
            // Both options take a level number in the same way; the flag then picks which of the
            // two fields receives it.
            long long n = 0;
            if (!value(v) || !ParseInt(v, n) || n < -2147483648LL || n > 2147483647LL)
                return fail(flag + " needs a level number");
            (flag == "--export-piece" ? cl.exportPiece : cl.replayPiece) = static_cast<int>(n);
        } else if (flag == "--out") {
            if (!value(cl.outPath) || cl.outPath.empty()) return fail("--out needs a file");
        } else if (flag == "--length") {
            if (!value(v) || !ParseFloat(v, cl.lengthMm) || cl.lengthMm < 1.0f || cl.lengthMm > 2000.0f)
                return fail("--length needs a length in millimetres from 1 to 2000");
        } else if (flag == "--screenshot") {
            if (!value(cl.screenshotPath) || cl.screenshotPath.empty()) return fail("--screenshot needs a file");
        } else {
            // A bare word that no option took as its value ends up here too.
            return fail("unknown option " + flag);
        }
    }
    // Help skips the checks below, so "--help --headless" works without --frames. It does not
    // excuse an unknown option or a bad value, which has already failed in the loop.
    if (cl.help) return {cl, {}};
    if (cl.exportPiece && cl.outPath.empty()) return fail("--export-piece needs --out FILE.stl or FILE.obj");
    if (!cl.outPath.empty() && !cl.exportPiece) return fail("--out goes with --export-piece LEVEL");
    if (cl.exportPiece && cl.replayPiece) return fail("--export-piece and --replay-piece are separate runs");
    // Past this line a replay is known to be headless, so the headless checks below apply to it as
    // well.
    if (cl.replayPiece && !cl.headless) return fail("--replay-piece needs --headless");
    if (cl.replayPiece && (cl.frames || !cl.scriptPath.empty() || cl.dtGiven))
        return fail("--replay-piece plays the piece's own frames and input; drop --frames, --script and --dt");
    // A replay is exempt because it takes its frame count from the piece.
    if (cl.headless && !cl.frames && !cl.replayPiece) return fail("--headless needs --frames N");
    if (cl.headless && !cl.screenshotPath.empty()) return fail("--screenshot needs the window; drop --headless");
    if (cl.headless && (cl.glesMajor || cl.touch))
        return fail(std::string(cl.touch ? "--touch" : "--gles") + " needs the window; drop --headless");
    // Done last, when the final window size is known. Adding the size back to the corner gives X1
    // and Y1 again. Touching the edge is allowed: in a 540x960 window an X1 of 540 passes and 541
    // fails.
    if (cl.safeArea && (cl.safeArea->x + cl.safeArea->width > static_cast<float>(cl.windowWidth) ||
                        cl.safeArea->y + cl.safeArea->height > static_cast<float>(cl.windowHeight)))
        return fail("--safe-area must lie inside the " + std::to_string(cl.windowWidth) + "x" +
                    std::to_string(cl.windowHeight) + " window");
    return {cl, {}};
}

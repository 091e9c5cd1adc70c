// The lathe end to end: the real game in a window of its own Xvfb. xdotool
// taps the pointed chisel's button, drags the chisel up into the log and
// along it; the dump must show cells lowered only under the dragged span and
// the fix-log button asked for where the cut went below the target, and the
// screenshot must show the log's outline cut there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/json.h"
#include "platform/texture.h"
#include "tests/e2e/LatheDrag.h"
#include "tests/e2e/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

// The game scene's framing at 540 x 960: the camera shows 13 world units of
// height, so 73.85 px per unit, world (0, 0) at the screen's middle. The log's
// axis is at world y = 1.5, the log spans world x -2.25..2.25 and has radius 1.5.
constexpr float kPixelsPerUnit = 960.0f / 13.0f;
constexpr float kAxisY = 1.5f, kHalfLength = 2.25f, kRadius = 1.5f;
int ScreenX(float worldX) { return static_cast<int>(270.0f + worldX * kPixelsPerUnit); }
int ScreenY(float worldY) { return static_cast<int>(480.0f - worldY * kPixelsPerUnit); }
float CellX(int cell, int cells) { return -kHalfLength + (static_cast<float>(cell) + 0.5f) / cells * 2 * kHalfLength; }

// The stage's tool area: a 1060 x 220 panel 130 canvas units above the
// bottom of a 1080 x 1920 canvas, drawn at half size, raised clear of the
// banner under it (50/320 of the 540-pixel width, 84.4 pixels, less the
// area's own 130-unit margin plus a 12-unit gap: 25 pixels). Its tool row of
// 160-unit buttons is centred in 580 units from 236 in; Next stands at its
// right end. The carve area's first button is the pointed chisel.
constexpr int kBannerLift = 25;
constexpr int kToolRowY = 840 - kBannerLift;
constexpr int kChiselButtonX = 175, kChiselButtonY = kToolRowY;
constexpr int kNextX = 472;
// The paint area has the brush alone, centred in its row, and the paint
// dots in a row above the area, the red one second (96-unit dots, 24 apart).
constexpr int kBrushButtonX = 263;
constexpr int kRedX = 180, kColoursY = 747 - kBannerLift;

// Depth-first search of the dump's object tree.
const Json* FindObject(const Json& nodes, const std::function<bool(const Json&)>& match) {
    for (const Json& node : nodes) {
        if (match(node)) return &node;
        if (const Json* found = FindObject(node["children"], match)) return found;
    }
    return nullptr;
}

bool HasComponent(const Json& node, const std::string& type) {
    for (const Json& c : node["components"])
        if (c == type) return true;
    return false;
}

float Brightness(Color c) { return (c.r + c.g + c.b) / 3.0f; }

// The game in a window of its own Xvfb, with a data folder, a dump and a
// screenshot of the last frame in a temporary folder.
class LatheWindow {
public:
    LatheWindow() : dir_(fs::temp_directory_path() / ("spindle_lathe_" + std::to_string(getpid()))) {}
    ~LatheWindow() {
        if (game_ > 0) Stop(game_);
        fs::remove_all(dir_);
    }

    // Starts the lathe scene, with `extra` options, and waits for its first
    // frames; false with a message on failure.
    ::testing::AssertionResult Open(const std::vector<std::string>& extra = {}) {
        if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
            return ::testing::AssertionFailure() << "Xvfb and xdotool are needed: run scripts/bootstrap";
        if (server_.display().empty()) return ::testing::AssertionFailure() << "Xvfb did not start";
        fs::create_directories(dir_ / "data");
        FILE* err = std::fopen(errPath().c_str(), "w");
        std::vector<std::string> args{SPINDLE_BINARY, "--scene", "SampleScene", "--frames", "100000", "--screenshot",
                                      shotPath().string(), "--dump", dumpPath().string(), "--data-dir",
                                      (dir_ / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        game_ = Spawn(args, {{"DISPLAY", server_.display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}},
                      -1, fileno(err));
        std::fclose(err);
        window_ = FindWindow(server_.display(), "Spindle");
        if (window_.empty())
            return ::testing::AssertionFailure() << "xdotool finds no Spindle window; stderr:\n" << Slurp(errPath());
        // The scene's first frames (shaders compile, the strip builds its buttons).
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        return ::testing::AssertionSuccess();
    }

    void Xdo(const std::string& args) { Capture(server_.display(), "xdotool " + args); }
    void Move(int x, int y) {
        Xdo("mousemove --window " + window_ + " " + std::to_string(x) + " " + std::to_string(y));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    void Press() { Xdo("mousedown --window " + window_ + " 1"); }
    void Release() { Xdo("mouseup --window " + window_ + " 1"); }
    // A click at (x, y), then a pause so the next press reaches a later frame.
    void Click(int x, int y) {
        Move(x, y);
        Xdo("click --window " + window_ + " 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
    }

    // SIGTERM closes the window as a quit: the last frame is shot and the dump written.
    void Close() {
        Stop(game_);
        game_ = -1;
    }
    fs::path shotPath() const { return dir_ / "shot.png"; }
    fs::path dumpPath() const { return dir_ / "dump.json"; }
    fs::path errPath() const { return dir_ / "err.txt"; }

private:
    Xvfb server_;
    fs::path dir_;
    pid_t game_ = -1;
    std::string window_;
};

TEST(Lathe, DraggedChiselCutsOnlyUnderItsSpanAndAsksForTheFixWhereItCutTooDeep) {
    ExpectChiselDragCutsUnderItsSpan({});
}

}  // namespace

ScreenPoint ChiselButton() { return {kChiselButtonX, kChiselButtonY}; }

void ExpectChiselDragCutsUnderItsSpan(const std::vector<std::string>& extra, std::string* output) {
    LatheWindow lathe;
    ASSERT_TRUE(lathe.Open(extra));
    lathe.Click(kChiselButtonX, kChiselButtonY);

    // Press below the log, well away from the UI; push up to near the axis
    // (the chisel follows the finger at its hardness once in the wood), then along.
    const int startX = 270, startY = 700, topY = 380, endX = 380;
    lathe.Move(startX, startY);
    lathe.Press();
    for (int y = startY; y >= topY; y -= 10) lathe.Move(startX, y);
    for (int x = startX; x <= endX; x += 5) lathe.Move(x, topY);
    lathe.Release();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));

    lathe.Close();
    if (output) *output = Slurp(lathe.errPath());
    const fs::path dumpPath = lathe.dumpPath(), shotPath = lathe.shotPath(), errPath = lathe.errPath();
    ASSERT_TRUE(fs::exists(dumpPath)) << "no dump; stderr:\n" << Slurp(errPath);
    Json dump = Json::parse(Slurp(dumpPath));

    const Json* chisel = FindObject(dump["objects"]["scene"], [](const Json& n) { return HasComponent(n, "ChiselTool"); });
    ASSERT_NE(chisel, nullptr) << "tapping the chisel button put no chisel on the lathe";

    const Json& carving = dump["carving"];
    std::vector<float> wood = carving["wood"].get<std::vector<float>>();
    // The target is the depth to cut at each cell: its radius is 1 - depth.
    std::vector<float> depth = carving["target"].get<std::vector<float>>();
    const int cells = static_cast<int>(wood.size());
    ASSERT_EQ(cells, 256);
    int first = -1, last = -1;
    for (int i = 0; i < cells; ++i)
        if (wood[i] < 1.0f) {
            if (first < 0) first = i;
            last = i;
        }
    ASSERT_GE(first, 0) << "nothing was cut";
    // The chisel starts centred under the log (cell 128) with a head 0.4 units
    // wide (about 23 cells): nothing left of its head may be cut; the drag
    // went right, by no more than the finger's 110 px (1.5 units, 85 cells).
    EXPECT_GE(first, 128 - 14);
    EXPECT_LE(last, 128 + 12 + 85);
    EXPECT_GE(last - first, 30) << "the cut did not follow the drag along the log";
    for (int i = first; i <= last; ++i) EXPECT_LT(wood[i], 1.0f) << "an uncut gap at cell " << i;

    int overCut = -1;
    for (int i = first; i <= last; ++i)
        if (wood[i] < 1.0f - depth[i]) overCut = i;
    ASSERT_GE(overCut, 0) << "the drag never went below the target; cut " << first << ".." << last << ", cell "
                          << (first + last) / 2 << " wood " << wood[(first + last) / 2] << " target radius "
                          << 1.0f - depth[(first + last) / 2];
    EXPECT_GE(carving["fixLogRequests"].get<int>(), 1);
    const Json* fix = FindObject(dump["objects"]["scene"], [](const Json& n) { return n["name"] == "FixLog"; });
    ASSERT_NE(fix, nullptr);
    EXPECT_TRUE((*fix)["active"].get<bool>()) << "the fix-log button is not shown";

    auto loaded = Texture2D::LoadPNG(shotPath.string());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const Texture2D& shot = *loaded.value();
    ASSERT_EQ(shot.width(), 540);
    ASSERT_EQ(shot.height(), 960);
    // Just inside the uncut log's top edge: wood at an uncut cell, the darker
    // backdrop at the deepest cut one.
    int deepest = first;
    for (int i = first; i <= last; ++i)
        if (wood[i] < wood[deepest]) deepest = i;
    ASSERT_LT(wood[deepest], 0.8f);
    const int edgeY = ScreenY(kAxisY + kRadius * 0.93f);
    Color uncut = At(shot, ScreenX(CellX(20, cells)), edgeY);
    Color cut = At(shot, ScreenX(CellX(deepest, cells)), edgeY);
    EXPECT_GT(Brightness(uncut), Brightness(cut) + 0.15f)
        << "uncut " << uncut.r << "," << uncut.g << "," << uncut.b << " cut " << cut.r << "," << cut.g << "," << cut.b;
}

namespace {

// The paint brush held against the log mid-stroke: the wood it has not
// painted keeps its colours (while the brush touched, every unpainted part
// went black), and the stroke under the brush shows the chosen red.
TEST(Lathe, BrushHeldAgainstTheLogLeavesTheUnpaintedWoodItsColours) {
    LatheWindow lathe;
    ASSERT_TRUE(lathe.Open());
    for (int stage = 0; stage < 3; ++stage) lathe.Click(kNextX, kToolRowY);  // carve, smooth, polish
    lathe.Click(kBrushButtonX, kToolRowY);
    lathe.Click(kRedX, kColoursY);
    const int startX = 270, startY = 700, topY = 520, endX = 320;
    lathe.Move(startX, startY);
    lathe.Press();
    for (int y = startY; y >= topY; y -= 10) lathe.Move(startX, y);
    for (int x = startX; x <= endX; x += 5) lathe.Move(x, topY);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    lathe.Close();  // the finger is still down: the last frame is mid-stroke

    ASSERT_TRUE(fs::exists(lathe.dumpPath())) << "no dump; stderr:\n" << Slurp(lathe.errPath());
    Json dump = Json::parse(Slurp(lathe.dumpPath()));
    ASSERT_NE(FindObject(dump["objects"]["scene"], [](const Json& n) { return HasComponent(n, "PaintTool"); }), nullptr)
        << "tapping the brush button put no brush on the lathe";
    EXPECT_TRUE(dump["carving"]["isContacting"].get<bool>()) << "the brush was not in the wood when the frame was shot";

    auto loaded = Texture2D::LoadPNG(lathe.shotPath().string());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    const Texture2D& shot = *loaded.value();
    const int upperY = ScreenY(kAxisY + kRadius * 0.3f);
    for (int cell : {20, 60, 230}) {
        Color c = At(shot, ScreenX(CellX(cell, 256)), upperY);
        EXPECT_GT(Brightness(c), 0.25f) << "unpainted cell " << cell << " is dark: " << c.r << "," << c.g << "," << c.b;
        EXPECT_GT(c.r, c.b + 0.1f) << "unpainted cell " << cell << " lost its wood hue: " << c.r << "," << c.g << "," << c.b;
    }
    Color painted = At(shot, 295, upperY);
    EXPECT_GT(painted.r, painted.g + 0.3f) << "the stroke is not red: " << painted.r << "," << painted.g << "," << painted.b;
}

}  // namespace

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
#include "tests/e2e/LatheWindow.h"
#include "tests/e2e/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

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
    // The press starts above the row of paint dots, which fills the width
    // once it scrolls.
    const int startX = 270, startY = 660, topY = 520, endX = 320;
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

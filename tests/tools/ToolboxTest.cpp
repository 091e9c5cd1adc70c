// The toolbox: each authored tool, taken from its template and pushed into
// the game scene's log by a real drag, leaves the shape its head is made for.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/TemplateLibrary.h"
#include "tests/tools/ToolFixture.h"
#include "tools/Tool.h"

namespace {

enum class Shape {
    Point,  // deepest in the middle, shallow at both ends
    Flat,   // one depth across the whole cut
    Sweep,  // a shallow curve: a little deeper in the middle, deep all across
    Skew,   // deeper and deeper from left to right
    Bead,   // shallow in the middle, deep at both ends: a bead stands
};

struct Case {
    const char* id;
    int minCells, maxCells;  // how wide the cut is, in cells of the 256 along the log
    Shape shape;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.id; }

class Toolbox : public ToolFixture, public ::testing::WithParamInterface<Case> {
protected:
    // Places the tool of template `Tool_<id>` under the log's middle and
    // drags it straight up until its head's top stands its own height in the
    // wood (so every head column cuts as deep as the head is tall there),
    // then lets go. Returns the depth cut per cell, log radii.
    std::vector<float> PushIn(const std::string& id) {
        const float left = wood->_MinPoint->position().x, right = wood->_MaxPoint->position().x;
        Vector3 at{(left + right) * 0.5f, LogBottom() - 0.6f, 0.0f};
        GameObject* go = Instantiate(TemplateLibrary::Find("Tool_" + id), nullptr);
        EXPECT_NE(go, nullptr) << id;
        if (!go) return {};
        go->transform()->SetPosition(at);
        wood->ActiveTool = go;
        Tool* tool = go->GetComponent<Tool>();
        app.StepFrames(1);
        const float height = tool->_ChiselEnd->position().y - tool->_ChiselStart->position().y;
        Down(at);
        Vector3 finger = at;
        for (int i = 0; i < 400 && tool->_ChiselEnd->position().y < LogBottom() + height; ++i) {
            finger.y += 0.01f;
            MoveTo(finger);
        }
        Up(finger);
        const float radius = wood->_MaxPoint->position().y - LogBottom();
        EXPECT_NEAR(tool->_ChiselEnd->position().y - LogBottom(), height, 0.02f) << id;
        std::vector<float> depth;
        for (float w : wood->woodStrengths()) depth.push_back((1.0f - w) * radius);
        Object::Destroy(go);
        app.StepFrames(1);
        return depth;
    }
};

// The cells that were cut, from the first to the last.
std::vector<float> CutStretch(const std::vector<float>& depth) {
    auto first = std::find_if(depth.begin(), depth.end(), [](float d) { return d > 1e-4f; });
    auto last = std::find_if(depth.rbegin(), depth.rend(), [](float d) { return d > 1e-4f; }).base();
    return first < last ? std::vector<float>(first, last) : std::vector<float>{};
}

float Mean(const std::vector<float>& v, std::size_t from, std::size_t to) {
    float sum = 0.0f;
    for (std::size_t i = from; i < to; ++i) sum += v[i];
    return sum / static_cast<float>(to - from);
}

TEST_P(Toolbox, ChiselCutsTheShapeOfItsOwnHead) {
    const Case& c = GetParam();
    const std::vector<float> cut = CutStretch(PushIn(c.id));
    const int cells = static_cast<int>(cut.size());
    EXPECT_GE(cells, c.minCells);
    EXPECT_LE(cells, c.maxCells);
    ASSERT_GE(cells, 6);
    const std::size_t n = cut.size(), fifth = n / 5;
    const float ends = std::min(Mean(cut, 0, fifth), Mean(cut, n - fifth, n));
    const float middle = Mean(cut, 2 * fifth, n - 2 * fifth);
    const float deepest = *std::max_element(cut.begin(), cut.end());
    switch (c.shape) {
        case Shape::Point:
            EXPECT_GT(middle, 1.3f * ends);
            break;
        case Shape::Flat:
            EXPECT_GT(*std::min_element(cut.begin() + 1, cut.end() - 1), 0.85f * deepest);
            break;
        case Shape::Sweep:
            EXPECT_GT(*std::min_element(cut.begin() + 1, cut.end() - 1), 0.6f * deepest);
            EXPECT_GT(middle, 1.05f * ends);
            break;
        case Shape::Skew:
            for (std::size_t i = 1; i < n; ++i) EXPECT_GE(cut[i], cut[i - 1] - 1e-4f) << i;
            EXPECT_GT(Mean(cut, n - fifth, n), 2.0f * Mean(cut, 0, fifth));
            break;
        case Shape::Bead:
            EXPECT_LT(middle, 0.5f * ends);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryChisel, Toolbox,
    ::testing::Values(
        Case{"ChiselPointed", 20, 24, Shape::Point},  // the starting chisel
        Case{"ChiselRound", 26, 30, Shape::Point},
        Case{"ChiselFlat", 32, 36, Shape::Flat},
        Case{"RoughingGouge", 49, 53, Shape::Sweep},
        Case{"SpindleGouge", 16, 20, Shape::Point},
        Case{"SkewChisel", 26, 30, Shape::Skew},
        Case{"PartingTool", 6, 9, Shape::Flat},
        Case{"BeadTool", 24, 27, Shape::Bead}
    ),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.id); });

}  // namespace

// The shipped levels, scored by the game's own carving code from the shipped
// pictures: for every level one constant-radius cut earns no star, a careful
// trace with the chisel every fresh install has (never below the target)
// earns three, and each level leaves less slack for error than the one
// before. scripts/gen_art.py --check prints the same figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "platform/json.h"
#include "platform/storage.h"
#include "platform/texture.h"
#include "scenes/LatheControls.h"
#include "tests/carving/CarvingRig.h"
#include "tests/carving/GameScene.h"

namespace {

// The fresh install's chisel (ChiselPointed in assets/tools.json) as its
// template builds it: a head 0.40 wide and 0.45 high on a 4.5-long log.
constexpr const char* kTraceHead = "sprites/tools/chisel_pointed_head.png";
constexpr float kTraceWidth = 0.40f, kTraceHeight = 0.45f;
constexpr int kOneStar = 70, kThreeStars = 90;
// How far every traced step stays above the deepest it may go, world units.
constexpr float kTraceMargin = 1e-4f;

struct Figures {
    float constant = 0.0f;  // best share of one constant-radius cut
    float trace = 0.0f;     // share of the careful trace
    float slack = 0.0f;     // extra mean error, % of the radius, that still earns three stars
    std::uint64_t overCuts = 0;
};

std::vector<float> TargetRadii(const WoodCuttingController& c) {
    std::vector<float> radii;
    for (float depth : c.targetStrengths()) radii.push_back(1.0f - depth);
    return radii;
}

// One full-length flat head, lowered to each radius the target has, from the
// highest down (a cut only lowers, and each leaves every cell at that radius).
float BestConstantCut(const std::string& shape) {
    GameScene scene([&](WoodCuttingController& c) { c.ActiveLevelShape = [shape] { return Resources::LoadSprite(shape); }; });
    WoodCuttingController& c = *scene.controller;
    // One picture column per head column, each topping out at half the height: profile 0.5 everywhere.
    c.AssignValues(1.0f, 1.0f, HeadSprite(std::vector<int>(c.woodStrengths().size(), 1), 2), scene.top);
    const std::vector<float> radii = TargetRadii(c);
    std::set<float, std::greater<>> levels(radii.begin(), radii.end());
    float best = 0.0f;
    for (float level : levels) {
        // Depth = strength - 0.5 must be the radius times (1 - level).
        scene.top->SetPosition({0.0f, scene.Bottom() + 0.5f + c.powerSize() * (1.0f - level), 0.0f});
        c.ExecuteChiselMove({scene.X(0.5f), 0.0f, 0.0f});
        best = std::max(best, c.CalculateEasierPercentage());
    }
    return best;
}

// The pointed chisel stepped along the log one cell at a time, each step
// pushed as deep as it goes without any head column cutting below the target.
Figures CarefulTrace(const std::string& shape) {
    GameScene scene([&](WoodCuttingController& c) { c.ActiveLevelShape = [shape] { return Resources::LoadSprite(shape); }; });
    WoodCuttingController& c = *scene.controller;
    const float ratio = kTraceWidth / c.GetLogWidth();
    c.AssignValues(kTraceHeight, ratio, Resources::LoadSprite(kTraceHead), scene.top);
    const std::vector<float>& head = c.chiselStrengths();
    const std::vector<float>& depth = c.targetStrengths();
    const int n = static_cast<int>(depth.size()), length = static_cast<int>(head.size());
    const float radius = c.powerSize(), power = c.chiselPower();
    for (int start = -(length - 1); start < n; ++start) {
        float strength = 1e30f;
        for (int i = 0; i < length; ++i)
            if (int k = start + i; k >= 0 && k < n)
                strength = std::min(strength, radius * depth[static_cast<std::size_t>(k)] +
                                                  power * (1.0f - head[static_cast<std::size_t>(i)]));
        strength -= kTraceMargin;
        if (!(strength > 0.0f)) continue;
        // A window that starts at cell `start`: 0.3 of a cell inside it, on
        // the side that truncation toward zero keeps.
        const float offset = start < 0 ? -0.3f : 0.3f;
        const float position = (static_cast<float>(start) + offset) / static_cast<float>(n) + ratio * 0.5f;
        scene.top->SetPosition({0.0f, scene.Bottom() + strength, 0.0f});
        c.ExecuteChiselMove({scene.X(position), 0.0f, 0.0f});
    }
    Figures f;
    f.trace = c.CalculateEasierPercentage();
    f.overCuts = c.fixLogRequests();
    const float base = c.baselinePercentage();
    const float three = (static_cast<float>(kThreeStars) + 0.5f) / 100.0f;  // lowest share shown above 90
    f.slack = 100.0f * base * 0.95f * (f.trace - three);
    return f;
}

TEST(LevelRules, EveryLevelNeedsSkillAndTheNeedRisesLevelByLevel) {
    auto text = Storage::ReadAllText(Storage::AssetPath("levels.json"));
    ASSERT_TRUE(text) << text.error();
    auto doc = ParseJson(text.value());
    ASSERT_TRUE(doc);
    const auto& levels = doc.value()["LevelDatas"];
    ASSERT_GE(levels.size(), 30u);
    float lastSlack = 1e30f;
    for (const auto& level : levels) {
        const std::string shape = level["ShapeSprite"].get<std::string>();
        const int number = level["LevelNumber"].get<int>();
        Figures f = CarefulTrace(shape);
        f.constant = BestConstantCut(shape);
        const int constant = LatheControls::MatchPercent(f.constant), trace = LatheControls::MatchPercent(f.trace);
        std::printf("level %2d %-28s constant %3d%%  trace %3d%%  slack %5.2f\n", number, shape.c_str(), constant,
                    trace, static_cast<double>(f.slack));
        EXPECT_LE(constant, kOneStar) << "level " << number << ": one constant-radius cut earns a star";
        EXPECT_GT(trace, kThreeStars) << "level " << number << ": the careful trace misses three stars";
        EXPECT_EQ(f.overCuts, 0u) << "level " << number << ": the trace cut below the target";
        EXPECT_LT(f.slack, lastSlack) << "level " << number << " needs no more precision than the level before";
        lastSlack = f.slack;
    }
}

}  // namespace

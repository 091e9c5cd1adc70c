// The shipped levels, scored by the game's own carving code from the shipped
// pictures: for every level one constant-radius cut earns no star, a careful
// trace with the chisel every fresh install has (never below the target)
// earns three, and each level leaves less slack for error than the one
// before; the same trace with a steady wobble of 2 % of the radius still
// earns a star on the first five levels, and level 1 is the easiest of all
// to earn one star on. The list teaches one technique at a time, and no two
// neighbours share a shape family. scripts/gen_art.py --check prints the
// same figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "data/LevelDataHolder.h"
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
// A hand that is not quite steady: each push swings this share of the radius
// deeper and shallower, once every kWobbleCells cells; the first
// kForgivingLevels levels still give it a star.
constexpr float kWobble = 0.02f;
constexpr int kWobbleCells = 32, kForgivingLevels = 5;
// The techniques in the order the list first teaches them.
const std::vector<std::string> kTechniques = {"taper", "bead", "cove", "shoulder", "fillet", "tenon", "V-groove", "ogee"};

struct Figures {
    float constant = 0.0f;  // best share of one constant-radius cut
    float trace = 0.0f;     // share of the careful trace
    float slack = 0.0f;     // extra mean error, % of the radius, that still earns three stars
    float oneStarSlack = 0.0f;  // the same for one star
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
// pushed as deep as it goes without any head column cutting below the target;
// with a wobble, each push swings that share of the radius around it.
Figures CarefulTrace(const std::string& shape, float wobble = 0.0f) {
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
        strength += wobble * radius *
                    std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(start) / kWobbleCells);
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
    const float one = (static_cast<float>(kOneStar) + 0.5f) / 100.0f;
    f.oneStarSlack = 100.0f * base * 0.95f * (f.trace - one);
    return f;
}

TEST(LevelRules, EveryLevelNeedsSkillAndTheNeedRisesLevelByLevel) {
    auto text = Storage::ReadAllText(Storage::AssetPath("levels.json"));
    ASSERT_TRUE(text) << text.error();
    auto doc = ParseJson(text.value());
    ASSERT_TRUE(doc);
    const auto& levels = doc.value()["LevelDatas"];
    ASSERT_GE(levels.size(), 30u);
    float lastSlack = 1e30f, firstOneStarSlack = 0.0f;
    int index = 0;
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
        if (index < kForgivingLevels) {
            const int wobbly = LatheControls::MatchPercent(CarefulTrace(shape, kWobble).trace);
            EXPECT_GT(wobbly, kOneStar) << "level " << number << ": a trace wobbling 2 % of the radius earns "
                                        << wobbly << "%, no star";
        }
        if (index == 0) {
            firstOneStarSlack = f.oneStarSlack;
        } else {
            EXPECT_LT(f.oneStarSlack, firstOneStarSlack)
                << "level " << number << " is as easy to earn one star on as level 1";
        }
        ++index;
    }
}

// The list as the game reads it: neighbours differ in shape family; the
// techniques are first taught in their order, level 1 with the plain taper;
// each technique has its card line ("New: bead") in every language of the
// text table.
TEST(LevelRules, NeighboursDifferInFamilyAndTheTechniquesAreTaughtOneAtATime) {
    auto loaded = LevelDataHolder::Load(Storage::AssetPath("levels.json"));
    ASSERT_TRUE(loaded) << loaded.error();
    const LevelDataHolder& holder = *loaded.value();
    const auto& levels = holder.LevelDatas;
    ASSERT_GE(levels.size(), 40u);
    auto table = ParseJson(Storage::ReadAllText(Storage::AssetPath("localization.json")).value());
    ASSERT_TRUE(table);
    const OrderedJson& languages = table.value()["TextDictionary"];
    std::vector<std::string> taught;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelData& level = *levels[i];
        EXPECT_FALSE(level.Family.empty()) << "level " << level.LevelNumber << " has no family";
        if (i > 0) {
            EXPECT_NE(level.Family, levels[i - 1]->Family)
                << "levels " << levels[i - 1]->LevelNumber << " and " << level.LevelNumber << " are both " << level.Family;
        }
        if (!level.Technique.empty()) {
            EXPECT_NE(std::find(kTechniques.begin(), kTechniques.end(), level.Technique), kTechniques.end())
                << "level " << level.LevelNumber << " names the unknown technique " << level.Technique;
        }
        const std::string fresh = holder.NewTechnique(level);
        if (fresh.empty()) continue;
        taught.push_back(fresh);
        for (const auto& [language, texts] : languages.items())
            EXPECT_TRUE(texts.contains("New: " + fresh)) << language << " has no \"New: " << fresh << "\"";
    }
    EXPECT_EQ(taught, kTechniques);
    EXPECT_EQ(levels.front()->Technique, "taper") << "level 1 is the plain taper";
}

}  // namespace

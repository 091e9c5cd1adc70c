// The target quad drawn as strips: every pixel the whole quad showed past
// the log is inside a strip, and a log cut no deeper than its target draws
// nothing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "CarvingRig.h"
#include "carving/LogEnds.h"
#include "carving/TargetShowThrough.h"
#include "scenes/LogMesh.h"
#include "scenes/QuadMesh.h"

namespace {

// The alpha a bilinear, edge-clamped sample of the picture reads at (u, v).
float SampleAlpha(const Texture2D& picture, float u, float v) {
    const int w = picture.width(), h = picture.height();
    const float s = u * static_cast<float>(w) - 0.5f, t = v * static_cast<float>(h) - 0.5f;
    const int x0 = static_cast<int>(std::floor(s)), y0 = static_cast<int>(std::floor(t));
    const float fx = s - static_cast<float>(x0), fy = t - static_cast<float>(y0);
    auto a = [&](int x, int y) { return picture.GetPixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1)).a; };
    return (1 - fx) * (1 - fy) * a(x0, y0) + fx * (1 - fy) * a(x0 + 1, y0) + (1 - fx) * fy * a(x0, y0 + 1) +
           fx * fy * a(x0 + 1, y0 + 1);
}

// The log's outline as its mesh draws it: straight from ring to ring, each
// ring at its cell's radius as drawn (an end cell at its neighbour's).
struct Outline {
    std::vector<float> u, radius;
    Outline(int cells, const std::vector<float>& wood) {
        auto mesh = BuildLogMesh({cells, 4});
        std::vector<float> xs;
        for (const Vector3& p : mesh->verticesView()) xs.push_back(p.x);
        std::sort(xs.begin(), xs.end());
        xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
        for (float x : xs) {
            const int cell = std::min(cells - 1, static_cast<int>((x + 1.5f) / 3.0f * static_cast<float>(cells - 1)));
            u.push_back((x + 1.5f) / 3.0f);
            radius.push_back(ShownRadius(wood, cell));
        }
    }
    float At(float at) const {
        for (std::size_t i = 1; i < u.size(); ++i)
            if (at <= u[i]) return radius[i - 1] + (radius[i] - radius[i - 1]) * (at - u[i - 1]) / (u[i] - u[i - 1]);
        return radius.back();
    }
};

bool InsideAStrip(const std::vector<ShowThroughStrip>& strips, int cells, float u, float share) {
    for (const ShowThroughStrip& s : strips) {
        if (u < static_cast<float>(s.firstCell) / static_cast<float>(cells) ||
            u > static_cast<float>(s.endCell) / static_cast<float>(cells))
            continue;
        const float r = s.above ? share : -share;
        if (r >= s.inner && r <= s.outer) return true;
    }
    return false;
}

TEST(TargetShowThrough, EveryPixelTheWholeQuadShowsPastTheLogIsInAStrip) {
    constexpr int kCells = 24;
    constexpr float kBand = 0.5f;
    std::mt19937 random(11);
    for (int round = 0; round < 12; ++round) {
        // A shape of random column heights with a soft fringe, and a log cut at random.
        const int w = round % 2 ? 24 : 37, h = 40;
        std::vector<int> tops(static_cast<std::size_t>(w));
        for (int& top : tops) top = std::uniform_int_distribution<int>(h / 2 - 2, h - 1)(random);
        auto picture = MakePicture(w, h, [&](int x, int y) {
            const int top = tops[static_cast<std::size_t>(x)], bottom = h - 1 - top;
            if (y > top || y < bottom) return 0;
            return y == top || y == bottom ? 40 : 255;
        });
        std::vector<float> wood(kCells);
        for (float& r : wood) r = std::uniform_real_distribution<float>(round < 6 ? 0.0f : 0.6f, 1.0f)(random);
        const TargetReach reach = ReachOfPicture(*picture, kCells, kBand);
        const std::vector<ShowThroughStrip> strips = ShowThroughStrips(wood, reach);
        const Outline outline(kCells, wood);
        int shown = 0;
        for (int i = 0; i <= kCells * 16; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(kCells * 16);
            for (int j = -128; j <= 128; ++j) {
                const float share = static_cast<float>(j) / 128.0f;
                const float v = 0.5f + 0.5f * share * kBand;
                if (std::fabs(share) <= outline.At(u) || !(SampleAlpha(*picture, u, v) > 1e-6f)) continue;
                ++shown;
                ASSERT_TRUE(InsideAStrip(strips, kCells, u, share))
                    << "round " << round << ": u " << u << ", share " << share << " shows but is in no strip";
            }
        }
        EXPECT_GT(shown, 0) << "round " << round << " cut nowhere below the shape";
    }
}

TEST(TargetShowThrough, ALogCutNoDeeperThanItsTargetDrawsNoStrip) {
    // Rows 2..5 of 8 opaque: the target's radius is the log's (band 0.5).
    auto full = TargetPicture(std::vector<int>(8, 0), 8);
    // Rows 3..4 opaque: radius 0.5, and one texel (0.25 of the radius) of filtering past it.
    auto half = TargetPicture(std::vector<int>(8, 1), 8);
    struct Case {
        const char* what;
        std::shared_ptr<Texture2D> picture;
        float wood;
        bool strips;
    };
    const Case cases[] = {
        {"uncut log, target at the full radius", full, 1.0f, false},
        {"uncut log, narrower target", half, 1.0f, false},
        {"cut just outside the filtered edge", half, 0.76f, false},
        {"cut into the filtered edge", half, 0.7f, true},
        {"cut below the target", half, 0.3f, true},
    };
    for (const Case& c : cases) {
        const std::vector<float> wood(8, c.wood);
        const auto strips = ShowThroughStrips(wood, ReachOfPicture(*c.picture, 8, 0.5f));
        EXPECT_EQ(!strips.empty(), c.strips) << c.what;
        // An even cut over an even target is one strip above the axis and one below.
        if (c.strips) {
            EXPECT_EQ(strips.size(), 2u) << c.what;
        }
    }
}

TEST(TargetShowThrough, ACutBelowTheTargetOpensStripsOnlyNearIt) {
    const std::vector<float> wood = {1, 1, 1, 1, 1, 0.1f, 1, 1, 1, 1, 1, 1};
    const auto strips = ShowThroughStrips(wood, ReachOfPicture(*TargetPicture(std::vector<int>(12, 1), 8), 12, 0.5f));
    ASSERT_FALSE(strips.empty());
    for (const ShowThroughStrip& s : strips) {
        // The cell and the two each side whose outline runs down to it.
        EXPECT_GE(s.firstCell, 3);
        EXPECT_LE(s.endCell, 8);
        EXPECT_FLOAT_EQ(s.inner, 0.1f);
    }
}

// The component in a scene: the quad's mesh follows the carving.
struct QuadScene {
    // Target radius 0.5 (span 10 rows), a tenth of the radius per texel.
    CarvingRig rig{{.cells = 8, .targetHeight = 40, .targetDepthRows = std::vector<int>(8, 5)}};
    Mesh* quad = nullptr;
    TargetShowThrough* strips = nullptr;
    QuadScene() {
        GameObject* object = rig.controller()._TargetTextureQuadRenderer.Get()->gameObject();
        auto mesh = BuildQuadMesh();
        mesh->SetUV({{0, 0.25f}, {1, 0.25f}, {0, 0.75f}, {1, 0.75f}});
        object->GetComponent<MeshFilter>()->sharedMesh = mesh;
        strips = object->AddComponent<TargetShowThrough>();
        strips->_Controller = &rig.controller();
        rig.app().StepFrames(1);
        quad = object->GetComponent<MeshFilter>()->mesh();
    }
};

TEST(TargetShowThrough, TheQuadsMeshFollowsTheCarvingAndKeepsItsUvs) {
    QuadScene scene;
    EXPECT_TRUE(scene.quad->indicesView().empty()) << "an uncut log hides the whole target";
    // Cell 2 to the axis.
    scene.rig.UseHead(HalfHead(), 0.125f);
    scene.rig.Chisel(scene.rig.CellStart(2, 0.125f), 1.5f);
    scene.rig.app().StepFrames(1);
    ASSERT_FALSE(scene.quad->indicesView().empty());
    for (std::size_t i = 0; i < scene.quad->verticesView().size(); ++i) {
        const Vector3 p = scene.quad->verticesView()[i];
        const Vector2 uv = scene.quad->uvView()[i];
        // The whole quad's mapping: x -0.5..0.5 to u 0..1, y -0.5..0.5 to v 0.25..0.75.
        EXPECT_NEAR(uv.x, p.x + 0.5f, 1e-6f);
        EXPECT_NEAR(uv.y, 0.25f + 0.5f * (p.y + 0.5f), 1e-6f);
        EXPECT_LE(p.x, -0.5f + 5.0f / 8.0f + 1e-6f) << "a strip far from the cut";
    }
    scene.rig.controller().FixLog();
    scene.rig.app().StepFrames(1);
    EXPECT_TRUE(scene.quad->indicesView().empty()) << "the repaired log hides the target again";
    // Without a controller the whole quad shows, as authored.
    scene.strips->_Controller = nullptr;
    scene.rig.app().StepFrames(1);
    EXPECT_EQ(scene.quad->indicesView().size(), 6u);
}

}  // namespace

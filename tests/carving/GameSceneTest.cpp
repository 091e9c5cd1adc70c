// The game scene's authored carving content: the log mesh, the upload of
// only the changed vertex range, and the shape and head pictures as the
// controller reads them.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "carving/LogProfileTexture.h"
#include "carving/WoodCuttingController.h"
#include "engine/headless/HeadlessApp.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "scenes/LogMesh.h"
#include "scenes/SampleScene.h"
#include "tests/carving/CarvingRig.h"
#include "tests/carving/GameScene.h"

namespace {

TEST(GameLog, EveryCellHasARunOfVerticesForSeveralCellCounts) {
    for (int cells : {2, 3, 64, 200, 256, 512, 1000}) {
        auto mesh = BuildLogMesh({cells, 48});
        std::vector<int> count(static_cast<std::size_t>(cells), 0);
        std::vector<int> last(static_cast<std::size_t>(cells), -2);
        bool contiguous = true;
        const auto& vertices = mesh->verticesView();
        const auto& normals = mesh->normalsView();
        for (int v = 0; v < static_cast<int>(vertices.size()); ++v) {
            int key = static_cast<int>((vertices[v].x + 1.5f) / 3.0f * static_cast<float>(cells - 1));
            ASSERT_GE(key, 0);
            ASSERT_LT(key, cells);
            auto& l = last[static_cast<std::size_t>(key)];
            if (l != -2 && l != v - 1) contiguous = false;
            l = v;
            ++count[static_cast<std::size_t>(key)];
            EXPECT_NEAR(normals[v].Magnitude(), 1.0f, 1e-6f);
            EXPECT_FLOAT_EQ(vertices[v].y, normals[v].y);
            EXPECT_FLOAT_EQ(vertices[v].z, normals[v].z);
        }
        for (int k = 0; k < cells; ++k) EXPECT_GT(count[static_cast<std::size_t>(k)], 0) << cells << " cell " << k;
        EXPECT_TRUE(contiguous) << cells;
        EXPECT_FLOAT_EQ(vertices.front().x, -1.5f);
        EXPECT_FLOAT_EQ(vertices.back().x, 1.5f);
    }
}

// The surface rows have one texel per cell; a vertex of cell k must sample
// the centre of texel k (and so texel N - 1 - k from the right end), or paint,
// polish and the target line drift toward the log's right end.
TEST(GameLog, EveryVertexSamplesTheCentreOfItsOwnCellsTexel) {
    for (int cells : {2, 3, 64, 256, 1000}) {
        auto mesh = BuildLogMesh({cells, 48});
        const auto& vertices = mesh->verticesView();
        const auto& uv = mesh->uvView();
        ASSERT_EQ(uv.size(), vertices.size());
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            const int cell = static_cast<int>((vertices[v].x + 1.5f) / 3.0f * static_cast<float>(cells - 1));
            ASSERT_NEAR(uv[v].x * static_cast<float>(cells), static_cast<float>(cell) + 0.5f, 1e-3f)
                << cells << " cells, vertex " << v;
        }
    }
}

// A log whose end marks coincide has no band of picture rows; start-up says
// so and targets the axis instead of running its row arithmetic off the int range.
TEST(GameLog, AZeroLengthLogSaysSoAndTargetsTheAxis) {
    std::string errors;
    int token = Debug::LogMessageReceived().Subscribe([&](const std::string& text, const std::string&, LogType type) {
        if (type == LogType::Error) errors += text + "\n";
    });
    GameScene scene([](WoodCuttingController& c) {
        c._MaxPoint->SetPosition({c._MinPoint->position().x, c._MaxPoint->position().y, 0.0f});
    });
    Debug::LogMessageReceived().Unsubscribe(token);
    EXPECT_NE(errors.find("no length"), std::string::npos) << errors;
    for (float depth : scene.controller->targetStrengths()) ASSERT_EQ(depth, 1.0f);
}

TEST(GameLog, AChiselStepUploadsOnlyTheLoweredCellsVertices) {
    GameScene scene;
    WoodCuttingController& c = *scene.controller;
    ASSERT_EQ(c.vertexBuckets().size(), 256u);
    c.AssignValues(0.5f, 0.1f, Resources::LoadSprite("sprites/tools/chisel_flat_head.png"), scene.top);
    ASSERT_EQ(c.chiselStrengths().size(), 25u);
    scene.app.backend().ConsumeUploads();

    const RenderStats before = GetRenderStats();
    scene.top->SetPosition({0.0f, scene.Bottom() + 0.3f, 0.0f});
    c.ExecuteChiselMove({scene.X(0.5f), 0.0f, 0.0f});
    ASSERT_TRUE(c.IsContacting());
    scene.app.backend().ConsumeUploads();
    const RenderStats after = GetRenderStats();

    int first = 1 << 30, end = 0, lowered = 0;
    for (int k = 0; k < 256; ++k)
        if (c.woodStrengths()[static_cast<std::size_t>(k)] < 1.0f) {
            ++lowered;
            first = std::min(first, c.vertexBuckets()[static_cast<std::size_t>(k)].front());
            end = std::max(end, c.vertexBuckets()[static_cast<std::size_t>(k)].back() + 1);
        }
    ASSERT_GT(lowered, 20);
    EXPECT_EQ(after.meshUploads - before.meshUploads, 1u);
    EXPECT_EQ(after.meshBytesUploaded - before.meshBytesUploaded, static_cast<std::uint64_t>(end - first) * sizeof(Vector3));
    EXPECT_LT((after.meshBytesUploaded - before.meshBytesUploaded) * 8, scene.mesh->verticesView().size() * sizeof(Vector3));

    // What was sent is the whole truth: every vertex sits at its cell's radius.
    const auto& vertices = scene.mesh->verticesView();
    const auto& normals = scene.mesh->normalsView();
    for (int k = 0; k < 256; ++k)
        for (int v : c.vertexBuckets()[static_cast<std::size_t>(k)])
            ASSERT_FLOAT_EQ(vertices[v].y, normals[v].y * c.woodStrengths()[static_cast<std::size_t>(k)]) << k;

    // The repair sends the repaired cells only.
    const RenderStats beforeFix = GetRenderStats();
    scene.top->SetPosition({0.0f, scene.Bottom() + 2.0f, 0.0f});
    c.ExecuteChiselMove({scene.X(0.05f), 0.0f, 0.0f});  // deep at the left end, below the target
    scene.app.backend().ConsumeUploads();
    const auto fixBytes = GetRenderStats().meshBytesUploaded;
    c.FixLog();
    scene.app.backend().ConsumeUploads();
    EXPECT_GT(GetRenderStats().meshBytesUploaded, fixBytes);
    EXPECT_LT(GetRenderStats().meshBytesUploaded - fixBytes, vertices.size() * sizeof(Vector3) / 4);
    (void)beforeFix;
}

TEST(GameLog, AStepThatLowersNothingUploadsNothing) {
    GameScene scene;
    WoodCuttingController& c = *scene.controller;
    c.AssignValues(0.5f, 0.1f, Resources::LoadSprite("sprites/tools/chisel_round_head.png"), scene.top);
    scene.top->SetPosition({0.0f, scene.Bottom() + 0.3f, 0.0f});
    c.ExecuteChiselMove({scene.X(0.5f), 0.0f, 0.0f});
    scene.app.backend().ConsumeUploads();
    const auto bytes = GetRenderStats().meshBytesUploaded;
    c.ExecuteChiselMove({scene.X(0.5f), 0.0f, 0.0f});
    EXPECT_FALSE(c.IsContacting());
    scene.app.backend().ConsumeUploads();
    EXPECT_EQ(GetRenderStats().meshBytesUploaded, bytes);
}

// Every level picture, read as the game scene reads it, gives the profile
// the art script meant (profiles.json) within two picture rows.
TEST(AuthoredContent, ShapePicturesReadAsTheirProfiles) {
    auto text = Storage::ReadAllText(Storage::AssetPath("sprites/shapes/profiles.json"));
    ASSERT_TRUE(text) << text.error();
    auto doc = ParseJson(text.value());
    ASSERT_TRUE(doc);
    const auto& columns = doc.value()["sample_columns"];
    ASSERT_GE(doc.value()["levels"].size(), 12u);
    for (const auto& level : doc.value()["levels"]) {
        const std::string file = "sprites/shapes/" + level["file"].get<std::string>();
        GameScene scene([&](WoodCuttingController& c) {
            c.ActiveLevelShape = [file] { return Resources::LoadSprite(file); };
        });
        const WoodCuttingController& c = *scene.controller;
        ASSERT_TRUE(c.targetFromLevel()) << file;
        ASSERT_EQ(c.TargetTexture->width(), 256) << file;
        float worst = 0.0f;
        for (std::size_t s = 0; s < columns.size(); ++s) {
            const int column = columns[s].get<int>();  // cell i reads column i: 256 cells, 256 columns
            const float wanted = level["r"][s].get<float>();
            const float read = 1.0f - c.targetStrengths()[static_cast<std::size_t>(column)];
            worst = std::max(worst, std::fabs(read - wanted));
        }
        // Drawn to the rows the game reads: within one picture row everywhere.
        EXPECT_LT(worst, 1.0f / 86.0f) << file;
        EXPECT_GT(c.baselinePercentage(), 0.0f) << file << " asks for no cutting";
    }
}

TEST(AuthoredContent, ToolHeadsFillTheirWidthAndTopOutBelowOne) {
    for (const char* head : {"chisel_flat_head", "chisel_pointed_head", "chisel_round_head", "smoother_head",
                             "polisher_head", "brush_head"}) {
        GameScene scene;
        auto sprite = Resources::LoadSprite(std::string("sprites/tools/") + head + ".png");
        ASSERT_FALSE(Resources::IsPlaceholder(sprite->texture())) << head;
        const int width = sprite->texture()->width();
        // One head column per picture column.
        scene.controller->AssignValues(0.5f, static_cast<float>(width) / 256.0f, sprite, scene.top);
        const auto& profile = scene.controller->chiselStrengths();
        ASSERT_EQ(static_cast<int>(profile.size()), width) << head;
        const float topRow = static_cast<float>(sprite->texture()->height() - 1) / static_cast<float>(sprite->texture()->height());
        for (std::size_t i = 0; i < profile.size(); ++i) {
            EXPECT_GT(profile[i], 0.0f) << head << " column " << i << " has no steel";
            EXPECT_LE(profile[i], topRow) << head;
        }
    }
}

}  // namespace

namespace {

TEST(LogProfileTexture, CarriesRadiusSlopeAndTargetAndIsRewrittenOnlyOnChange) {
    GameScene scene;
    WoodCuttingController& c = *scene.controller;
    auto* profile = FindObjectOfType<LogProfileTexture>();
    ASSERT_NE(profile, nullptr);
    scene.app.StepFrames(1);
    ASSERT_TRUE(profile->texture());
    EXPECT_EQ(scene.controller->LogRenderer->material()->GetTexture(LogProfileTexture::kProperty), profile->texture());
    const int version = profile->texture()->version();
    scene.app.StepFrames(3);
    EXPECT_EQ(profile->texture()->version(), version) << "no change, no rewrite";

    c.AssignValues(0.5f, 0.1f, Resources::LoadSprite("sprites/tools/chisel_flat_head.png"), scene.top);
    scene.top->SetPosition({0.0f, scene.Bottom() + 0.3f, 0.0f});
    c.ExecuteChiselMove({scene.X(0.5f), 0.0f, 0.0f});
    scene.app.StepFrames(1);
    EXPECT_GT(profile->texture()->version(), version);
    const Texture2D& t = *profile->texture();
    // Mid-cut: the radius is lower and flat; at the cut's left edge the
    // radius falls (slope below the middle), at its right edge it rises.
    int first = -1, last = -1;
    for (int k = 0; k < 256; ++k)
        if (c.woodStrengths()[static_cast<std::size_t>(k)] < 1.0f) {
            if (first < 0) first = k;
            last = k;
        }
    ASSERT_GT(last, first + 4);
    const int mid = (first + last) / 2;
    EXPECT_NEAR(t.GetPixel(mid, 0).r, c.woodStrengths()[static_cast<std::size_t>(mid)], 1.0f / 255.0f);
    EXPECT_NEAR(t.GetPixel(0, 0).r, 1.0f, 1.0f / 255.0f);
    EXPECT_LT(t.GetPixel(first, 0).g, 0.45f);
    EXPECT_GT(t.GetPixel(last, 0).g, 0.55f);
    // Blue is the target's radius, for the outline drawn on the wood.
    for (int k : {0, mid, 200})
        EXPECT_NEAR(t.GetPixel(k, 0).b, 1.0f - c.targetStrengths()[static_cast<std::size_t>(k)], 1.0f / 255.0f) << k;
}

}  // namespace

namespace {

// Cuts cell k of the game log to `radius` with a one-column head of profile 0.5.
void CutCell(GameScene& scene, int k, float radius) {
    WoodCuttingController& c = *scene.controller;
    const float cell = 1.0f / 256.0f;
    c.AssignValues(1.0f, cell, HalfHead(1), scene.top);
    // Depth 1 x 0.5 - (1 - strength) = the radius taken off, in world units.
    scene.top->SetPosition({0.0f, scene.Bottom() + 0.5f + c.powerSize() * (1.0f - radius), 0.0f});
    c.ExecuteChiselMove({scene.X((static_cast<float>(k) + 0.5f) * cell + cell * 0.5f), 0.0f, 0.0f});
}

// An end cell left standing above its cut neighbour owns less than a cell's
// width of the mesh and would show as a hair-thin full-size disc: the shader
// draws it at its neighbour's radius. The profile, the controller's mesh and
// so the score keep the cell as carved.
TEST(LogProfileTexture, EndCellsAreDrawnNoHigherThanTheirNeighbour) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> cuts;
        float left, right;  // the radii the two end cells are drawn at
    };
    const Case cases[] = {
        {"uncut", {}, 1.0f, 1.0f},
        {"cut beside the headstock end, the end cell untouched", {{1, 0.5f}, {2, 0.5f}}, 0.5f, 1.0f},
        {"the end cell cut, less deep than its neighbour", {{0, 0.8f}, {1, 0.5f}}, 0.5f, 1.0f},
        {"the end cell cut deeper than its neighbour", {{0, 0.3f}, {1, 0.6f}}, 0.3f, 1.0f},
        {"cut beside the tailstock end", {{254, 0.4f}}, 1.0f, 0.4f},
    };
    for (const Case& t : cases) {
        GameScene scene;
        for (auto [k, radius] : t.cuts) CutCell(scene, k, radius);
        scene.app.StepFrames(1);
        const WoodCuttingController& c = *scene.controller;
        for (auto [k, radius] : t.cuts) ASSERT_NEAR(c.woodStrengths()[static_cast<std::size_t>(k)], radius, 1e-5f) << t.name;
        const Material& m = *c.LogRenderer->material();
        EXPECT_NEAR(m.GetFloat(LogProfileTexture::kLeftEndProperty), t.left, 1e-5f) << t.name;
        EXPECT_NEAR(m.GetFloat(LogProfileTexture::kRightEndProperty), t.right, 1e-5f) << t.name;
        EXPECT_FLOAT_EQ(m.GetFloat(LogProfileTexture::kEndCellProperty), 1.0f / 256.0f) << t.name;
        // The shading row agrees with the outline.
        const Texture2D& row = *FindObjectOfType<LogProfileTexture>()->texture();
        EXPECT_NEAR(row.GetPixel(0, 0).r, t.left, 1.0f / 255.0f) << t.name;
        EXPECT_NEAR(row.GetPixel(255, 0).r, t.right, 1.0f / 255.0f) << t.name;
        // The carving keeps the cell: its value and its vertices are the carved ones.
        const float end = c.woodStrengths()[0];
        const auto vertices = scene.mesh->vertices();
        const auto normals = scene.mesh->normals();
        for (int v : c.vertexBuckets()[0]) EXPECT_NEAR(vertices[v].y, normals[v].y * end, 1e-5f) << t.name;
    }
}

}  // namespace

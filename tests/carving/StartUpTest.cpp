// The controller's start-up: surfaces, buckets, target, profile and baseline
// in that order, before any tool takes its head.

#include <gtest/gtest.h>

#include "CarvingRig.h"

namespace {

TEST(StartUp, BuildsSurfacesBucketsProfileAndBaseline) {
    // Targets 0, 0.5, 1, 0.5 at height 8 (span 2): mean 0.5.
    CarvingRig rig({.cells = 4, .targetDepthRows = {0, 1, 2, 1}});
    WoodCuttingController& c = rig.controller();
    ASSERT_TRUE(c.startedUp());

    Material* log = c.LogRenderer->material();
    const auto polish = log->GetTexture("_PolishTexture");
    const auto paint = log->GetTexture("_PaintTexture");
    ASSERT_EQ(polish, c.polishTexture());
    ASSERT_EQ(paint, c.paintTexture());
    EXPECT_EQ(polish->format(), TextureFormat::Alpha8);
    EXPECT_EQ(paint->format(), TextureFormat::RGB24);
    // A painted cell beside an unpainted one keeps its colour to the cell's
    // edge instead of a dark blend into its neighbour.
    EXPECT_EQ(paint->filterMode, FilterMode::Point);
    for (const auto& t : {polish, paint}) {
        EXPECT_EQ(t->width(), 4);
        EXPECT_EQ(t->height(), 1);
        EXPECT_EQ(t->mipChain(), MipChain::None);
        EXPECT_GE(t->applyCount(), 1u);
        for (std::uint8_t b : t->GetRawTextureData()) EXPECT_EQ(b, 0);
    }

    ASSERT_EQ(c.vertexBuckets().size(), 4u);
    for (const auto& bucket : c.vertexBuckets()) EXPECT_FALSE(bucket.empty());
    EXPECT_EQ(c.woodStrengths(), std::vector<float>(4, 1.0f));
    // The baseline is taken from the uncut profile against the finished target.
    EXPECT_FLOAT_EQ(c.baselinePercentage(), 0.5f);
    EXPECT_FLOAT_EQ(c.CalculatePercentage(), 0.0f);
    EXPECT_FALSE(c.IsContacting());
}

TEST(StartUp, BucketsFollowTheVertexXWithTheFactorNMinusOne) {
    CarvingRig rig({.cells = 8});
    const auto vertices = rig.mesh().vertices();
    const auto& buckets = rig.controller().vertexBuckets();
    std::size_t total = 0;
    for (std::size_t k = 0; k < buckets.size(); ++k)
        for (int v : buckets[k]) {
            ++total;
            EXPECT_EQ(static_cast<int>((vertices[v].x + 1.5f) / 3.0f * 7.0f), static_cast<int>(k));
        }
    EXPECT_EQ(total, vertices.size());
    EXPECT_FLOAT_EQ(vertices[buckets.front().front()].x, -1.5f);
    EXPECT_FLOAT_EQ(vertices[buckets.back().back()].x, 1.5f);
}

// A tool placed in the scene ahead of the controller: its Start comes first.
class EarlyTool : public Component {
public:
    WoodCuttingController* controller = nullptr;
    Transform* top = nullptr;
    std::size_t headLength = 0;

protected:
    void Start() override {
        controller->AssignValues(1.0f, 0.5f, HalfHead(), top);
        headLength = controller->chiselStrengths().size();
    }
};

TEST(StartUp, ToolStartingBeforeTheControllerStillGetsAFullHead) {
    HeadlessApp app;
    EarlyTool* tool = nullptr;
    WoodCuttingController* controller = nullptr;
    SceneManager::RegisterScene("EarlyTool", [&] {
        GameObject* toolObject = GameObject::Create("Tool");
        tool = toolObject->AddComponent<EarlyTool>();
        GameObject* minPoint = GameObject::Create("MinPoint");
        GameObject* maxPoint = GameObject::Create("MaxPoint");
        maxPoint->transform()->SetPosition({4, 1, 0});
        controller = GameObject::Create("Controller")->AddComponent<WoodCuttingController>();
        controller->_WoodStrengthSize = 8;
        controller->_MinPoint = minPoint->transform();
        controller->_MaxPoint = maxPoint->transform();
        controller->TargetTexture = TargetPicture(std::vector<int>(8, 1), 8);
        tool->controller = controller;
        tool->top = toolObject->transform();
    });
    Debug::SetEchoToStderr(false);  // no log mesh in this scene
    app.Boot("EarlyTool");
    app.StepFrames(2);
    Debug::SetEchoToStderr(true);
    EXPECT_EQ(tool->headLength, 4u);
    EXPECT_EQ(controller->woodStrengths().size(), 8u);
    EXPECT_FLOAT_EQ(controller->baselinePercentage(), 0.5f);
}

}  // namespace

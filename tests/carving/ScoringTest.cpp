// The target profile read from the shape picture, and the two scores.

#include <gtest/gtest.h>

#include "CarvingRig.h"

namespace {

TEST(TargetProfile, ReadsTheLowerHalfOfTheBandFromTheLowerSurfaceUp) {
    // Height 40: lower surface at row 10, axis at 20, span 10.
    // Columns: opaque at the surface row, opaque from 3 rows up, clear.
    CarvingRig rig({.cells = 3, .targetHeight = 40, .targetDepthRows = {0, 3, 10}});
    const std::vector<float>& target = rig.controller().targetStrengths();
    ASSERT_EQ(target.size(), 3u);
    EXPECT_FLOAT_EQ(target[0], 0.0f);
    EXPECT_FLOAT_EQ(target[1], 0.3f);
    EXPECT_FLOAT_EQ(target[2], 1.0f);
}

TEST(TargetProfile, ShapeAlphaMustBeAboveSixTenths) {
    // 2 cells, height 8 (rows 2, 3 read): column 0 has alpha 153 (exactly 0.6)
    // on both rows, column 1 has alpha 154 on row 3.
    auto picture = MakePicture(2, 8, [](int x, int y) {
        if (x == 0) return (y == 2 || y == 3) ? 153 : 0;
        return y == 3 ? 154 : 0;
    });
    CarvingRig rig({.cells = 2, .picture = picture});
    const std::vector<float>& target = rig.controller().targetStrengths();
    EXPECT_FLOAT_EQ(target[0], 1.0f);  // 0.6 is not shape: cut to the axis
    EXPECT_FLOAT_EQ(target[1], 0.5f);  // first shape row one above the surface
}

// Cell i reads picture column (i / N) x W, truncated, whatever the picture's
// width: every column of the picture asks for a depth of its own here, so a
// cell that reads its neighbour's column shows.
TEST(TargetProfile, EachCellReadsItsOwnColumnOfAPictureWiderOrNarrowerThanTheLog) {
    struct Case {
        const char* name;
        int cells;
        std::vector<int> depthRows;  // per picture column, span 10
        std::vector<float> expected; // per cell
    };
    const Case cases[] = {
        // 4 cells over 10 columns: columns 0, 2 (2.5), 5 and 7 (7.5).
        {"wider", 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {0.0f, 0.2f, 0.5f, 0.7f}},
        // 10 cells over 4 columns: 0, 0, 0, 1 (1.2), 1, 2, 2, 2 (2.8), 3, 3.
        {"narrower", 10, {1, 3, 6, 9}, {0.1f, 0.1f, 0.1f, 0.3f, 0.3f, 0.6f, 0.6f, 0.6f, 0.9f, 0.9f}},
        // 3 cells over 7 columns: 0, 2 (2.33), 4 (4.67).
        {"odd widths", 3, {9, 1, 5, 2, 7, 3, 0}, {0.9f, 0.5f, 0.7f}},
    };
    for (const Case& c : cases) {
        // Height 40: the band reads rows 10 .. 19.
        CarvingRig rig({.cells = c.cells, .picture = TargetPicture(c.depthRows, 40)});
        const std::vector<float>& target = rig.controller().targetStrengths();
        ASSERT_EQ(target.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < target.size(); ++i)
            EXPECT_FLOAT_EQ(target[i], c.expected[i]) << c.name << ": cell " << i;
    }
}

TEST(TargetProfile, LevelShapeReplacesTheScenePictureAndTheQuadShowsIt) {
    for (bool fromLevel : {true, false}) {
        CarvingRig rig({.cells = 4, .targetDepthRows = {0, 1, 1, 0}, .levelShape = fromLevel});
        WoodCuttingController& c = rig.controller();
        EXPECT_EQ(c.targetFromLevel(), fromLevel);
        ASSERT_TRUE(c.TargetTexture);
        EXPECT_EQ(c._TargetTextureQuadRenderer->material()->mainTexture(), c.TargetTexture);
        EXPECT_FLOAT_EQ(c.targetStrengths()[1], 0.5f);
    }
}

TEST(Scoring, WorkedExampleWithFourCells) {
    // Targets 0, 1, 1, 0: rows 0 and 2 (span 2) at height 8.
    CarvingRig rig({.cells = 4, .targetDepthRows = {0, 2, 2, 0}});
    WoodCuttingController& c = rig.controller();
    ASSERT_EQ(c.targetStrengths(), (std::vector<float>{0, 1, 1, 0}));
    EXPECT_FLOAT_EQ(c.baselinePercentage(), 0.5f);
    EXPECT_FLOAT_EQ(c.CalculatePercentage(), 0.0f);
    EXPECT_FLOAT_EQ(c.CalculateEasierPercentage(), 0.0f);

    // A head of 2 columns over cells 1 and 2, profile 0.5, power 1.
    rig.UseHead(HalfHead(), 0.5f);
    const float at = rig.CellStart(1, 0.5f);
    rig.Chisel(at, 1.26f);  // 0.76 deep: both cells to 0.24
    ASSERT_NEAR(rig.Wood(1), 0.24f, 1e-6f);
    ASSERT_NEAR(rig.Wood(2), 0.24f, 1e-6f);
    EXPECT_NEAR(c.CalculateEasierPercentage(), 0.8f, 1e-5f);
    EXPECT_NEAR(c.CalculatePercentage(), -0.76f, 1e-5f);

    rig.Chisel(at, 1.48f);  // both to 0.02: E = 0.01, above 1 before the clamp
    EXPECT_FLOAT_EQ(c.CalculateEasierPercentage(), 1.0f);

    rig.Chisel(at, 1.5f);  // a perfect carve
    EXPECT_FLOAT_EQ(c.CalculateEasierPercentage(), 1.0f);
    EXPECT_NEAR(c.CalculatePercentage(), -1.0f, 1e-6f);  // -B / (1 - B)
}

TEST(Scoring, CuttingTooDeepCountsLikeCuttingTooLittle) {
    // Target radius 0.5 everywhere; cutting to 0.5 everywhere is perfect, to 0 is as bad as uncut.
    CarvingRig rig({.cells = 4, .targetDepthRows = {1, 1, 1, 1}});
    WoodCuttingController& c = rig.controller();
    rig.UseHead(HalfHead(), 1.0f);
    rig.Chisel(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(c.CalculateEasierPercentage(), 1.0f);
    rig.Chisel(0.5f, 1.5f);
    EXPECT_FLOAT_EQ(c.CalculateEasierPercentage(), 0.0f);
    EXPECT_FLOAT_EQ(c.CalculatePercentage(), 0.0f);
}

TEST(Scoring, TargetAskingNoCutHasNoScoreInsteadOfNaN) {
    CarvingRig rig({.cells = 4, .targetDepthRows = {0, 0, 0, 0}});
    WoodCuttingController& c = rig.controller();
    EXPECT_FLOAT_EQ(c.baselinePercentage(), 0.0f);
    EXPECT_FLOAT_EQ(c.CalculateEasierPercentage(), 0.0f);
    rig.UseHead(HalfHead(), 1.0f);
    rig.Chisel(0.5f, 1.0f);
    EXPECT_FLOAT_EQ(c.CalculateEasierPercentage(), 0.0f);
    EXPECT_GT(c.CalculatePercentage(), 0.0f);
}

TEST(Scoring, TargetCuttingEverythingHasAFinitePercentage) {
    CarvingRig rig({.cells = 4, .targetDepthRows = {2, 2, 2, 2}});
    WoodCuttingController& c = rig.controller();
    EXPECT_FLOAT_EQ(c.baselinePercentage(), 1.0f);
    EXPECT_FLOAT_EQ(c.CalculatePercentage(), 0.0f);
    EXPECT_FLOAT_EQ(c.CalculateEasierPercentage(), 0.0f);
}

TEST(LevelOfCarve, HeadTopDepthAsAFractionOfTheRadiusClamped) {
    CarvingRig rig;
    WoodCuttingController& c = rig.controller();
    EXPECT_FLOAT_EQ(c.GetLevelOfCarve(), 0.0f);  // no tool yet
    rig.UseHead(HalfHead(), 0.25f);
    struct Case {
        float strength, level;
    };
    for (Case k : {Case{-0.3f, 0.0f}, Case{0.0f, 0.0f}, Case{0.4f, 0.4f}, Case{1.0f, 1.0f}, Case{2.5f, 1.0f}}) {
        rig.SetStrength(k.strength);
        EXPECT_FLOAT_EQ(c.GetLevelOfCarve(), k.level) << k.strength;
    }
}

TEST(SpinSpeed, SetsTheLogMaterialFloat) {
    CarvingRig rig;
    rig.controller().SetRotateSpeed(0.0f);
    EXPECT_TRUE(rig.controller().LogRenderer->material()->HasFloat("_RotateSpeed"));
    EXPECT_FLOAT_EQ(rig.controller().LogRenderer->material()->GetFloat("_RotateSpeed"), 0.0f);
    rig.controller().SetRotateSpeed(3.5f);
    EXPECT_FLOAT_EQ(rig.controller().LogRenderer->material()->GetFloat("_RotateSpeed"), 3.5f);
}

}  // namespace

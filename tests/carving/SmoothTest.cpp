// Smoothing: cells under the head are pulled down toward the mean of their neighbourhood.

#include <gtest/gtest.h>

#include "CarvingRig.h"

namespace {

constexpr float kOneCell = 0.125f;  // 8 cells: a head of 1 column

// Cuts cell k to `radius` with a one-column half head (depth = strength - 0.5).
void CutCell(CarvingRig& rig, int k, float radius) {
    rig.UseHead(HalfHead(), kOneCell);
    rig.Chisel(rig.CellStart(k, kOneCell), 1.5f - radius);
}

TEST(Smoothing, BlendsTowardTheNeighbourhoodMeanByTheHeadLevel) {
    struct Case {
        const char* name;
        int range;
        int left, cell;  // the neighbour at 0.5 and the smoothed cell at 0.9
    };
    // R = 1: the mean covers k - 1 and k. At the left end with R = 2 it covers cells 0 and 1 only.
    const Case cases[] = {{"R = 1", 1, 2, 3}, {"left end, R = 2", 2, 1, 0}};
    for (const Case& c : cases) {
        CarvingRig rig({.cells = 8, .smoothRange = c.range});
        CutCell(rig, c.left, 0.5f);
        CutCell(rig, c.cell, 0.9f);
        ASSERT_NEAR(rig.Wood(c.cell), 0.9f, 1e-6f);
        // Level 0.8 at the cell: depth 0.2 = strength - 0.5.
        rig.Smooth(rig.CellStart(c.cell, kOneCell), 0.7f);
        EXPECT_NEAR(rig.Wood(c.cell), 0.74f, 1e-6f) << c.name;  // 0.9 + 0.8 * (0.7 - 0.9)
        EXPECT_NEAR(rig.Wood(c.left), 0.5f, 1e-6f) << c.name;
        EXPECT_TRUE(rig.controller().IsContacting()) << c.name;
    }
}

TEST(Smoothing, NeverRaisesACellButACellBelowTheMeanStillCounts) {
    CarvingRig rig({.cells = 8, .smoothRange = 1});
    CutCell(rig, 3, 0.4f);
    rig.Smooth(rig.CellStart(3, kOneCell), 0.6f);  // level 0.9: the cell lies deeper than the head
    EXPECT_FALSE(rig.controller().IsContacting()) << "no cell above the head's level";
    EXPECT_FLOAT_EQ(rig.Wood(3), 0.4f);

    // Cell 5 at 0.95 beside cell 4 at 1.0 with R = 1: its mean 0.975 lies above it.
    CutCell(rig, 5, 0.95f);
    rig.Smooth(rig.CellStart(5, kOneCell), 0.6f);
    EXPECT_NEAR(rig.Wood(5), 0.95f, 1e-6f);
    EXPECT_TRUE(rig.controller().IsContacting());

    // Cell 4 at 1.0 beside cell 3 at 0.4: the mean of 3 and 4 is 0.7.
    rig.Smooth(rig.CellStart(4, kOneCell), 0.6f);
    EXPECT_NEAR(rig.Wood(4), 1.0f + 0.9f * (0.7f - 1.0f), 1e-6f);
    EXPECT_TRUE(rig.controller().IsContacting());
}

TEST(Smoothing, CellsAreSmoothedLeftToRightInPlace) {
    // Cells 0..3 at 0.2, 1, 1, 1; a 3-column head over cells 1..3, R = 1, level 0.5.
    CarvingRig rig({.cells = 8, .smoothRange = 1});
    CutCell(rig, 0, 0.2f);
    rig.UseHead(HalfHead(), 3.0f / 8.0f);
    rig.Smooth(rig.CellStart(1, 3.0f / 8.0f), 1.0f);  // depth 0.5, level 0.5
    const float c1 = 1.0f + 0.5f * ((0.2f + 1.0f) / 2.0f - 1.0f);
    const float c2 = 1.0f + 0.5f * ((c1 + 1.0f) / 2.0f - 1.0f);  // sees the new cell 1
    const float c3 = 1.0f + 0.5f * ((c2 + 1.0f) / 2.0f - 1.0f);
    EXPECT_NEAR(rig.Wood(1), c1, 1e-6f);
    EXPECT_NEAR(rig.Wood(2), c2, 1e-6f);
    EXPECT_NEAR(rig.Wood(3), c3, 1e-6f);
}

TEST(Smoothing, HeadBelowTheWoodClearsContactAndSmoothingRunsTheOverCutCheck) {
    // Target radius 0.9 (height 40: first shape row 1 of span 10).
    CarvingRig rig({.cells = 8, .smoothRange = 1, .targetHeight = 40, .targetDepthRows = std::vector<int>(8, 1)});
    CutCell(rig, 2, 0.5f);  // over-cut: one request
    ASSERT_TRUE(rig.controller().IsContacting());
    ASSERT_EQ(rig.controller().fixLogRequests(), 1u);
    rig.Smooth(rig.CellStart(3, kOneCell), 0.0f);
    EXPECT_FALSE(rig.controller().IsContacting());
    EXPECT_FLOAT_EQ(rig.Wood(3), 1.0f);
    rig.Smooth(rig.CellStart(3, kOneCell), 0.6f);  // cell 3 pulled to 0.775, below 0.9
    EXPECT_LT(rig.Wood(3), 0.9f);
    EXPECT_EQ(rig.controller().fixLogRequests(), 2u);
}

TEST(Smoothing, VerticesFollowTheSmoothedCell) {
    CarvingRig rig({.cells = 8, .smoothRange = 1});
    CutCell(rig, 2, 0.5f);
    rig.Smooth(rig.CellStart(3, kOneCell), 0.7f);
    const auto vertices = rig.mesh().vertices();
    const auto normals = rig.mesh().normals();
    const auto& bucket = rig.controller().vertexBuckets()[3];
    ASSERT_FALSE(bucket.empty()) << "cell 3 must have vertices, or the loop checks nothing";
    for (int v : bucket) EXPECT_FLOAT_EQ(vertices[v].y, normals[v].y * rig.Wood(3));
}

}  // namespace

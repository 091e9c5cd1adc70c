// The chisel cut: depth from the head profile, the window under the head,
// contact, the over-cut notification, and the mesh following the profile.

#include <gtest/gtest.h>

#include <cmath>

#include "CarvingRig.h"

namespace {

constexpr float kRatio = 0.25f;  // 8 cells: a head of 2 columns

TEST(ChiselCut, DepthFollowsHeadProfileAndOnlyEverLowers) {
    CarvingRig rig;
    rig.UseHead(HalfHead(), kRatio);
    const float at = rig.CellStart(2, kRatio);
    struct Step {
        float strength;
        float expected;  // cells 2 and 3 afterwards
        bool contact;
    };
    // Head top d above the lower surface, profile 0.5, power 1: depth d - 0.5.
    const Step steps[] = {
        {0.75f, 0.75f, true},   // 0.25 deep
        {0.75f, 0.75f, false},  // the same step again changes nothing
        {0.60f, 0.75f, false},  // a shallower one neither
        {1.00f, 0.50f, true},
        {9.00f, 0.00f, true},   // depth clamped to the radius
    };
    for (const Step& s : steps) {
        rig.Chisel(at, s.strength);
        EXPECT_FLOAT_EQ(rig.Wood(2), s.expected) << "strength " << s.strength;
        EXPECT_FLOAT_EQ(rig.Wood(3), s.expected) << "strength " << s.strength;
        EXPECT_EQ(rig.controller().IsContacting(), s.contact) << "strength " << s.strength;
        EXPECT_FLOAT_EQ(rig.Wood(1), 1.0f);
        EXPECT_FLOAT_EQ(rig.Wood(4), 1.0f);
    }
}

TEST(ChiselCut, HeadAtTheLowerSurfaceDoesNothingAndKeepsContact) {
    CarvingRig rig;
    rig.UseHead(HalfHead(), kRatio);
    const float at = rig.CellStart(2, kRatio);
    rig.Chisel(at, 0.75f);
    ASSERT_TRUE(rig.controller().IsContacting());
    for (float strength : {0.0f, -0.5f}) {
        rig.Chisel(rig.CellStart(5, kRatio), strength);
        EXPECT_TRUE(rig.controller().IsContacting()) << "a head below the wood leaves the flag alone";
        EXPECT_FLOAT_EQ(rig.Wood(5), 1.0f);
    }
}

// A tool handed over while the last one was still in the wood starts out of
// it: a fresh chisel under the log must not read the old tool's contact.
TEST(ChiselCut, ANewHeadStartsOutOfTheWood) {
    CarvingRig rig;
    rig.UseHead(HalfHead(), kRatio);
    rig.Chisel(rig.CellStart(2, kRatio), 0.75f);
    ASSERT_TRUE(rig.controller().IsContacting());
    rig.UseHead(HalfHead(), kRatio);
    EXPECT_FALSE(rig.controller().IsContacting());
    rig.Chisel(rig.CellStart(5, kRatio), -0.5f);  // under the log: still nothing
    EXPECT_FALSE(rig.controller().IsContacting());
}

TEST(ChiselCut, WindowCellsAndHeadColumns) {
    // Head columns 0 and 1 reach 0.25 and 0.75 of the head height; with the
    // head top 0.8 above the surface they cut 0.05 and 0.55 deep.
    struct Case {
        const char* name;
        float ratio;
        float position;
        std::vector<float> expected;  // all 8 cells
    };
    const Case cases[] = {
        // start = trunc(-1.0) = -1: column 0 hangs past the end, column 1 lies over cell 0.
        {"half past the left end", 0.25f, 0.0f, {0.45f, 1, 1, 1, 1, 1, 1, 1}},
        // start = trunc(-0.6) = 0 (toward zero, not down), end = trunc(1.4) = 1: one cell, column 0.
        {"truncation toward zero", 0.25f, 0.05f, {0.95f, 1, 1, 1, 1, 1, 1, 1}},
        // ratio 0.3: profile of 2 columns, window of 3 cells (2.8 .. 5.2): the third is not cut.
        {"window wider than the profile", 0.3f, 0.5f, {1, 1, 0.95f, 0.45f, 1, 1, 1, 1}},
        // past the right end: cells 7 (column 0) and 8 (off the log).
        {"half past the right end", 0.25f, 1.0f, {1, 1, 1, 1, 1, 1, 1, 0.95f}},
        {"entirely off the log", 0.25f, 2.0f, {1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        CarvingRig rig;
        rig.UseHead(HeadSprite({1, 3}, 4), c.ratio);  // tops 1/4 and 3/4
        rig.Chisel(c.position, 0.8f);
        for (int k = 0; k < 8; ++k) EXPECT_NEAR(rig.Wood(k), c.expected[static_cast<std::size_t>(k)], 1e-6f) << c.name << " cell " << k;
        bool lowered = false;
        for (float e : c.expected) lowered |= e < 1.0f;
        EXPECT_EQ(rig.controller().IsContacting(), lowered) << c.name;
    }
}

TEST(ChiselCut, OverCutAsksForTheRepairOncePerCell) {
    // Target radius 0.5 everywhere (span 2, first opaque row 1).
    CarvingRig rig({.cells = 8, .targetDepthRows = std::vector<int>(8, 1)});
    int calls = 0;
    rig.controller().OnFixLogNeeded.Subscribe([&] { ++calls; });
    rig.UseHead(HalfHead(), kRatio);
    const float at = rig.CellStart(2, kRatio);
    rig.Chisel(at, 0.9f);  // to 0.6: above the target
    EXPECT_EQ(calls, 0);
    rig.Chisel(at, 1.2f);  // to 0.3: both cells below
    EXPECT_EQ(calls, 2);
    rig.Chisel(at, 1.2f);  // nothing lowered, nothing asked
    EXPECT_EQ(calls, 2);
    rig.Chisel(at, 1.3f);  // lowered again, asked again
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(rig.controller().fixLogRequests(), 4u);
}

// Wood cut down to exactly the target radius is the shape, not a mistake:
// only wood thinner than the target asks for the repair.
TEST(ChiselCut, ACutExactlyToTheTargetRadiusIsNoOverCut) {
    // Target radius 0.5 everywhere; the half head at strength 1 leaves 0.5.
    CarvingRig rig({.cells = 8, .targetDepthRows = std::vector<int>(8, 1)});
    int calls = 0;
    rig.controller().OnFixLogNeeded.Subscribe([&] { ++calls; });
    rig.UseHead(HalfHead(), kRatio);
    const float at = rig.CellStart(2, kRatio);
    rig.Chisel(at, 1.0f);
    ASSERT_FLOAT_EQ(rig.Wood(2), 1.0f - rig.controller().targetStrengths()[2]);
    ASSERT_TRUE(rig.controller().IsContacting());
    EXPECT_EQ(calls, 0) << "a cell cut exactly to its target asked for the repair";
    rig.Chisel(at, 1.01f);  // a hair deeper: both cells now ask
    EXPECT_EQ(calls, 2);
}

TEST(ChiselCut, VerticesOfACellFollowItsRadiusAndKeepTheirX) {
    CarvingRig rig;
    rig.UseHead(HalfHead(), kRatio);
    const std::vector<Vector3> before = rig.mesh().vertices();
    rig.Chisel(rig.CellStart(2, kRatio), 1.0f);  // cells 2, 3 to 0.5
    const std::vector<Vector3> after = rig.mesh().vertices();
    const std::vector<Vector3> normals = rig.mesh().normals();
    const auto& buckets = rig.controller().vertexBuckets();
    for (int k = 0; k < 8; ++k)
        for (int v : buckets[static_cast<std::size_t>(k)]) {
            const float radius = rig.Wood(k);
            EXPECT_FLOAT_EQ(after[v].x, before[v].x);
            EXPECT_FLOAT_EQ(after[v].y, normals[v].y * radius) << "cell " << k;
            EXPECT_FLOAT_EQ(after[v].z, normals[v].z * radius) << "cell " << k;
        }
}

TEST(ChiselCut, MarksWithoutARadiusOrAZeroLengthLogCutNothing) {
    struct Case {
        const char* name;
        Vector3 maxPoint;
    };
    for (const Case& c : {Case{"no radius", {4, 0, 0}}, Case{"radius upside down", {4, -1, 0}},
                          Case{"zero length", {0, 1, 0}}}) {
        CarvingRig rig;
        rig.controller()._MaxPoint->SetPosition(c.maxPoint);
        rig.UseHead(HalfHead(), kRatio);
        for (float at : {0.0f, 0.3f, 0.5f}) rig.Chisel(at, 1.0f);
        for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(rig.Wood(k), 1.0f) << c.name;
        EXPECT_FALSE(rig.controller().IsContacting()) << c.name;
        EXPECT_TRUE(std::isfinite(rig.controller().CalculateEasierPercentage())) << c.name;
        EXPECT_TRUE(std::isfinite(rig.controller().GetLevelOfCarve())) << c.name;
    }
}

}  // namespace

// FixLog: over-cut cells go back to 0.2 above their target radius, at most
// the full radius; key P does the same after logging the score.

#include <gtest/gtest.h>

#include <string>

#include "CarvingRig.h"

namespace {

constexpr float kOneCell = 0.125f;

void CutCell(CarvingRig& rig, int k, float radius) {
    rig.UseHead(HalfHead(), kOneCell);
    rig.Chisel(rig.CellStart(k, kOneCell), 1.5f - radius);
}

TEST(Repair, OverCutCellsStandTwoTenthsAboveTheTargetAtMostFull) {
    // Height 40, span 10: target depths 0.1, 0.5, 0.5, 0, 1, 0.3 (radii 0.9, 0.5, 0.5, 1, 0, 0.7).
    CarvingRig rig({.cells = 8, .targetHeight = 40, .targetDepthRows = {1, 5, 5, 0, 10, 3, 0, 0}});
    struct Case {
        int cell;
        float cut;
        float repaired;
    };
    const Case cases[] = {
        {0, 0.0f, 1.0f},  // 0.9 + 0.2 clamped to 1.0, not 1.1
        {1, 0.2f, 0.7f},  // below 0.5: to 0.7
        {2, 0.6f, 0.6f},  // above its target: kept
        {3, 1.0f, 1.0f},  // uncut
        {4, 0.0f, 0.0f},  // target at the axis: never over-cut
        {5, 0.75f, 0.75f},  // above its target 0.7: kept
    };
    for (const Case& c : cases)
        if (c.cut < 1.0f) CutCell(rig, c.cell, c.cut);
    const bool contact = rig.controller().IsContacting();
    const auto requests = rig.controller().fixLogRequests();
    rig.controller().FixLog();
    for (const Case& c : cases) EXPECT_NEAR(rig.Wood(c.cell), c.repaired, 1e-6f) << "cell " << c.cell;
    EXPECT_EQ(rig.controller().IsContacting(), contact);
    EXPECT_EQ(rig.controller().fixLogRequests(), requests) << "the repair runs no over-cut check";

    const auto vertices = rig.mesh().vertices();
    const auto normals = rig.mesh().normals();
    for (const Case& c : cases)
        for (int v : rig.controller().vertexBuckets()[static_cast<std::size_t>(c.cell)])
            EXPECT_NEAR(vertices[v].y, normals[v].y * c.repaired, 1e-6f) << "cell " << c.cell;
}

TEST(Repair, NothingToRepairStillWritesAndUploadsTheMesh) {
    CarvingRig rig({.cells = 8, .targetDepthRows = std::vector<int>(8, 1)});
    CutCell(rig, 3, 0.6f);  // above the target radius 0.5
    const auto vertices = rig.mesh().vertices();
    const auto uploads = rig.mesh().uploadRequests();
    rig.controller().FixLog();
    EXPECT_EQ(rig.mesh().uploadRequests(), uploads + 1);
    EXPECT_TRUE(rig.mesh().isReadable());
    EXPECT_EQ(rig.mesh().vertices(), vertices);
    EXPECT_NEAR(rig.Wood(3), 0.6f, 1e-6f);
}

TEST(Repair, KeyPLogsTheScoreAndRepairs) {
    CarvingRig rig({.cells = 8, .targetDepthRows = std::vector<int>(8, 1)});
    CutCell(rig, 3, 0.1f);
    std::string logged;
    const float before = rig.controller().CalculatePercentage();
    int token = Debug::LogMessageReceived().Subscribe(
        [&](const std::string& text, const std::string&, LogType) { logged += text + "\n"; });
    rig.app().PressKey(KeyCode::P);
    rig.app().StepFrames(1);
    Debug::LogMessageReceived().Unsubscribe(token);
    EXPECT_NEAR(rig.Wood(3), 0.7f, 1e-6f);
    EXPECT_NE(logged.find(std::to_string(before)), std::string::npos) << logged;
    // A line that says what the number is and what happens next, not a bare figure.
    EXPECT_NE(logged.find("score error"), std::string::npos) << logged;
    EXPECT_NE(logged.find("repairing the log"), std::string::npos) << logged;
}

}  // namespace

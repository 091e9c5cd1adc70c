// Polish and paint: one texel per cell, cell k at texel N - 1 - k.

#include <gtest/gtest.h>

#include "CarvingRig.h"

namespace {

constexpr float kOneCell = 0.125f;

// RGB24 keeps three bytes per texel, so texel 4 starts at byte 12. The index is a texel, not a
// cell; with 8 cells, cell k is read at 7 - k.
std::array<std::uint8_t, 3> PaintTexel(CarvingRig& rig, int texel) {
    const auto& bytes = rig.controller().paintTexture()->GetRawTextureData();
    const auto i = static_cast<std::size_t>(texel) * 3;
    return {bytes[i], bytes[i + 1], bytes[i + 2]};
}

int PolishTexel(CarvingRig& rig, int texel) {
    return rig.controller().polishTexture()->GetRawTextureData()[static_cast<std::size_t>(texel)];
}

// Both end cells and one inner cell are written, so a missing mirror or an offset of one shows up:
// cells 0, 7 and 1 must land on texels 7, 0 and 6. The polish amount is stored as a byte, 0.6 *
// 255 = 153.
TEST(Surfaces, CellKLandsOnTexelNMinusOneMinusK) {
    CarvingRig rig;
    rig.UseHead(HalfHead(), kOneCell);
    rig.Paint(rig.CellStart(0, kOneCell), 0.6f, {1, 0, 0, 1});
    rig.Paint(rig.CellStart(7, kOneCell), 0.6f, {0, 0, 1, 1});
    rig.Polish(rig.CellStart(1, kOneCell), 0.6f);
    EXPECT_EQ(PaintTexel(rig, 7), (std::array<std::uint8_t, 3>{255, 0, 0}));
    EXPECT_EQ(PaintTexel(rig, 0), (std::array<std::uint8_t, 3>{0, 0, 255}));
    EXPECT_EQ(PolishTexel(rig, 6), 153);  // amount 0.6
    for (int t : {1, 2, 3, 4, 5}) EXPECT_EQ(PaintTexel(rig, t), (std::array<std::uint8_t, 3>{0, 0, 0})) << t;
    for (int t : {0, 1, 2, 3, 4, 5, 7}) EXPECT_EQ(PolishTexel(rig, t), 0) << t;
}

// Texel 0 belongs to cell 7, which is not painted here, so it serves as the reference for an
// unpainted texel. Painting black must bring texel 4 back to that value and still count as
// contact.
TEST(Surfaces, LastPaintWinsAndBlackIsUnpainted) {
    CarvingRig rig;
    rig.UseHead(HalfHead(), kOneCell);
    const float at = rig.CellStart(3, kOneCell);
    rig.Paint(at, 0.6f, {1, 0, 0, 1});
    rig.Paint(at, 0.6f, {0, 0, 1, 0.2f});  // alpha is not stored
    EXPECT_EQ(PaintTexel(rig, 4), (std::array<std::uint8_t, 3>{0, 0, 255}));
    rig.Paint(at, 0.6f, Color::Black());
    EXPECT_EQ(PaintTexel(rig, 4), PaintTexel(rig, 0));
    EXPECT_TRUE(rig.controller().IsContacting());
}

// The first pass stores 0.8 * 255 = 204. The second would store 153, so an unchanged 204 shows
// that the larger amount is kept, while contact is reported all the same.
TEST(Surfaces, PolishKeepsTheLargestAmountAndAShallowerPassStillTouches) {
    CarvingRig rig;
    rig.UseHead(HalfHead(), kOneCell);
    const float at = rig.CellStart(3, kOneCell);
    rig.Polish(at, 0.8f);
    EXPECT_EQ(PolishTexel(rig, 4), 204);
    rig.Polish(at, 0.6f);
    EXPECT_EQ(PolishTexel(rig, 4), 204);
    EXPECT_TRUE(rig.controller().IsContacting());
    rig.Polish(at, 1.7f);  // amount clamped to 1
    EXPECT_EQ(PolishTexel(rig, 4), 255);
}

TEST(Surfaces, CarvedCellNeedsTheHeadTopAsDeepAsItsSurface) {
    CarvingRig rig;
    rig.UseHead(HalfHead(), kOneCell);
    const float at = rig.CellStart(3, kOneCell);
    rig.Chisel(at, 1.0f);  // cell 3 to 0.5
    ASSERT_FLOAT_EQ(rig.Wood(3), 0.5f);
    // A tall head (profile 0.9) reaches the wood from strength 0.1 on; the
    // carved cell needs the head's top half the radius deep.
    rig.UseHead(HeadSprite({9}, 10), kOneCell);
    struct Case {
        float strength;
        bool reaches;
    };
    // The case that misses has to run first: paint and polish stay on the texture, so after a hit
    // the texel checks could no longer show a miss.
    for (Case c : {Case{0.45f, false}, Case{0.5f, true}}) {
        rig.Paint(at, c.strength, {0, 1, 0, 1});
        EXPECT_EQ(rig.controller().IsContacting(), c.reaches) << c.strength;
        EXPECT_EQ(PaintTexel(rig, 4)[1] == 255, c.reaches) << c.strength;
        rig.Polish(at, c.strength);
        EXPECT_EQ(PolishTexel(rig, 4) > 0, c.reaches) << c.strength;
    }
}

TEST(Surfaces, UncutLogTakesAnyHeadThatReachesAndHeadBelowClearsContact) {
    CarvingRig rig;
    rig.UseHead(HeadSprite({9}, 10), kOneCell);  // profile 0.9
    const float at = rig.CellStart(2, kOneCell);
    rig.Polish(at, 0.15f);  // reach 0.9 - 0.85 > 0, amount 0.15
    EXPECT_EQ(PolishTexel(rig, 5), 38);
    EXPECT_TRUE(rig.controller().IsContacting());
    rig.Polish(at, 0.0f);
    EXPECT_FALSE(rig.controller().IsContacting());
    rig.Paint(at, 0.3f, {1, 1, 1, 1});
    // Contact must be true again here, or the check after the next Paint would pass on the false
    // left by the Polish at strength 0.
    ASSERT_TRUE(rig.controller().IsContacting());
    rig.Paint(at, -1.0f, {1, 0, 0, 1});
    EXPECT_FALSE(rig.controller().IsContacting());
    EXPECT_EQ(PaintTexel(rig, 5), (std::array<std::uint8_t, 3>{255, 255, 255}));
}

TEST(Surfaces, EveryStepUploadsTheTextureAndChangesNoShape) {
    CarvingRig rig;
    rig.UseHead(HalfHead(), kOneCell);
    // Start-up has already uploaded both textures, so the counts are compared with these starting
    // values and not with zero.
    const auto polishApplies = rig.controller().polishTexture()->applyCount();
    const auto paintApplies = rig.controller().paintTexture()->applyCount();
    const auto vertices = rig.mesh().vertices();
    rig.Polish(5.0f, 0.6f);  // off the log: nothing written, still uploaded
    rig.Paint(rig.CellStart(2, kOneCell), 0.6f, {1, 0, 0, 1});
    EXPECT_EQ(rig.controller().polishTexture()->applyCount(), polishApplies + 1);
    EXPECT_EQ(rig.controller().paintTexture()->applyCount(), paintApplies + 1);
    EXPECT_EQ(rig.mesh().vertices(), vertices);
    for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(rig.Wood(k), 1.0f);
}

}  // namespace

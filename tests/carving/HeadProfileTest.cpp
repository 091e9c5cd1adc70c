// The tool head profile read from the head picture.

#include <gtest/gtest.h>

#include "CarvingRig.h"

namespace {

TEST(HeadProfile, TopmostSteelPixelPerColumnLowestOfASharedIndexWins) {
    // 8 columns onto 4 indices (8 cells, ratio 0.5), 10 rows.
    // index 0: columns 0 (top 7) and 1 (top 4)  -> 0.4, the lower top
    // index 1: columns 2 (top 3) and 3 (top 8)  -> 0.3, also when the left one is lower
    // index 2: column 4 empty, column 5 only alpha 152 -> stays 0
    // index 3: column 6 alpha exactly 153 at row 9 (0.6 counts), column 7 empty -> 0.9
    auto picture = MakePicture(8, 10, [](int x, int y) {
        switch (x) {
            case 0: return y <= 7 ? 255 : 0;
            case 1: return y <= 4 ? 255 : 0;
            case 2: return y <= 3 ? 255 : 0;
            case 3: return y <= 8 ? 255 : 0;
            case 5: return y == 9 ? 152 : 0;
            case 6: return y == 9 ? 153 : 0;
            default: return 0;
        }
    });
    CarvingRig rig;
    rig.UseHead(Sprite::FromTexture(picture), 0.5f);
    const std::vector<float>& head = rig.controller().chiselStrengths();
    ASSERT_EQ(head.size(), 4u);
    EXPECT_FLOAT_EQ(head[0], 0.4f);
    EXPECT_FLOAT_EQ(head[1], 0.3f);
    EXPECT_FLOAT_EQ(head[2], 0.0f);
    EXPECT_FLOAT_EQ(head[3], 0.9f);
}

TEST(HeadProfile, LengthIsTheRatioOfTheCellsTruncatedAndANewToolReplacesIt) {
    CarvingRig rig({.cells = 10});
    struct Case {
        float ratio;
        std::size_t length;
    };
    for (Case c : {Case{0.25f, 2u}, Case{0.39f, 3u}, Case{0.05f, 0u}, Case{1.0f, 10u}}) {
        rig.UseHead(HalfHead(), c.ratio);
        EXPECT_EQ(rig.controller().chiselStrengths().size(), c.length) << c.ratio;
    }
}

TEST(HeadProfile, CellsCutByAnEarlierToolStayCut) {
    CarvingRig rig;
    rig.UseHead(HalfHead(), 0.25f);
    rig.Chisel(rig.CellStart(2, 0.25f), 1.0f);
    rig.UseHead(HeadSprite({0, 0, 0, 0}, 4), 0.5f);
    EXPECT_FLOAT_EQ(rig.Wood(2), 0.5f);
    EXPECT_FLOAT_EQ(rig.Wood(3), 0.5f);
}

TEST(HeadProfile, MissingPictureGivesAHeadThatReachesNothing) {
    CarvingRig rig;
    Debug::SetEchoToStderr(false);
    rig.UseHead(nullptr, 0.25f);
    Debug::SetEchoToStderr(true);
    ASSERT_EQ(rig.controller().chiselStrengths().size(), 2u);
    rig.Chisel(rig.CellStart(2, 0.25f), 0.9f);  // depth 0 - (1 - 0.9) < 0
    EXPECT_FLOAT_EQ(rig.Wood(2), 1.0f);
    EXPECT_FALSE(rig.controller().IsContacting());
}

}  // namespace

// A replay's frame times are kept as floats: a time that is positive as
// written but 0 as a float is refused, so every piece that is read writes
// back as a piece that reads again.

#include <gtest/gtest.h>

#include <string>

#include "showcase/PieceFile.h"

namespace {

std::string PieceWithFrameTime(const std::string& seconds) {
    return R"({"Version":1,"LevelNumber":1,"Stars":0,"Percentage":0,"Profile":[1,0],"Polish":[0,255],)"
           R"("Paint":["#000000","#abcdef"],"Replay":{"Screen":[540,960],"FrameTimes":[[)" +
           seconds + R"(,1]],"Events":[]}})";
}

TEST(PieceFrameTimes, ATimeThatIsZeroAsAFloatIsRefusedAndTheRestReadBack) {
    const struct {
        const char* seconds;
        bool reads;
    } cases[] = {{"1e-50", false}, {"0", false}, {"1.5e-45", true}, {"0.016666668", true}, {"1", true}};
    for (const auto& c : cases) {
        auto read = PieceFile::Parse(PieceWithFrameTime(c.seconds));
        ASSERT_EQ(read.ok(), c.reads) << c.seconds << ": " << (read.ok() ? "" : read.error());
        if (!read.ok()) {
            EXPECT_NE(read.error().find("FrameTimes"), std::string::npos) << read.error();
            continue;
        }
        auto again = PieceFile::Parse(PieceFile::Serialize(read.value()));
        ASSERT_TRUE(again.ok()) << c.seconds << ": " << again.error();
        EXPECT_EQ(again.value().Replay.frameTimes, read.value().Replay.frameTimes) << c.seconds;
    }
}

}  // namespace

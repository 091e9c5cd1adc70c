// The lathe drag as on a phone: on a GL ES 2.0 context (GLSL ES 1.00
// shaders only), and with touch only, where xdotool's mouse reaches the game
// as SDL finger events and the mouse's own events are ignored.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/LatheDrag.h"

namespace {

TEST(PhoneLathe, TheChiselDragCutsOnAGlEs2Context) {
    std::string output;
    ExpectChiselDragCutsUnderItsSpan({"--gles", "2"}, &output);
    EXPECT_NE(output.find("drawing with OpenGL ES 2.0"), std::string::npos) << "not on a 2.0 context:\n" << output;
}

TEST(PhoneLathe, TheChiselDragCutsWithTouchOnly) { ExpectChiselDragCutsUnderItsSpan({"--touch"}); }

}  // namespace

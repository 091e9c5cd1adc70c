// Internal invariants are checked in the test build: a broken one stops the
// program at the spot with its message.

#include <gtest/gtest.h>

#include "platform/assert.h"

namespace {

TEST(AssertDeathTest, ABrokenInvariantAbortsWithItsMessageAndPlace) {
#if SPINDLE_ASSERTIONS
    int routines = 2;
    EXPECT_DEATH(SPINDLE_ASSERT(routines == 3, "three routines expected"),
                 "internal invariant broken at .*AssertTest.cpp:[0-9]+: three routines expected \\(routines == 3\\)");
    SPINDLE_ASSERT(routines == 2, "a kept invariant does nothing");
#else
    GTEST_SKIP() << "assertions are compiled out in Release";
#endif
}

}  // namespace

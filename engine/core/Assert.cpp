/*
 * Reports a broken invariant on stderr and aborts, flushing first because abort need not flush
 * streams.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/assert.h"

void SpindleAssertionFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "spindle: internal invariant broken at %s:%d: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

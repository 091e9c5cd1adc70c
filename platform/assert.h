#pragma once
// SPINDLE_ASSERT(condition, message): an internal invariant of our own code.
// Checked in Debug and RelWithDebInfo builds (the one `make test` runs) and
// compiled out in Release. A broken invariant is a bug, never bad input:
// it prints the condition, the message and where on stderr, then aborts, so
// a test that breaks one fails at the spot. Bad input gets a message instead
// and the run goes on.

#if SPINDLE_ASSERTIONS
#define SPINDLE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::SpindleAssertionFailed(#condition, message, __FILE__, __LINE__))
#else
#define SPINDLE_ASSERT(condition, message) static_cast<void>(sizeof(!(condition)))
#endif

[[noreturn]] void SpindleAssertionFailed(const char* condition, const char* message, const char* file, int line);

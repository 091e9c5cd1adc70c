// Whatever escapes the run ends it with one line and exit code 1.

#include <gtest/gtest.h>

#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

#include "app/EscapeGuard.h"

namespace {

// Rewinding is required: the position stands after the text just written, and C wants a
// repositioning between writing and reading one stream. The character is kept as an int so that
// EOF stays distinct from byte 255.
std::string Written(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

TEST(EscapeGuard, AnEscapingExceptionIsOneLineAndExitCodeOne) {
    struct Case {
        const char* name;
        std::function<int()> run;
        const char* says;
    };
    // An int has no what() to quote, so the last case expects the message without a detail.
    const Case cases[] = {
        {"bad_alloc", [] () -> int { throw std::bad_alloc(); }, "spindle: out of memory; stopping\n"},
        {"runtime_error", [] () -> int { throw std::runtime_error("disk on fire"); },
         "spindle: unexpected error: disk on fire; stopping\n"},
        {"not an exception", [] () -> int { throw 42; }, "spindle: unexpected error; stopping\n"},
    };
    for (const Case& c : cases) {
        std::FILE* err = std::tmpfile();
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(RunReportingEscapes(c.run, err), 1) << c.name;
        // The whole output is compared, final newline included, so a second line would fail too.
        EXPECT_EQ(Written(err), c.says) << c.name;
        std::fclose(err);
    }
}

TEST(EscapeGuard, ARunThatReturnsKeepsItsCodeAndSaysNothing) {
    // Nonzero codes are included to show that only an escape turns the result into 1.
    for (int code : {0, 2, 7}) {
        std::FILE* err = std::tmpfile();
        ASSERT_NE(err, nullptr);
        EXPECT_EQ(RunReportingEscapes([code] { return code; }, err), code);
        EXPECT_EQ(Written(err), "");
        std::fclose(err);
    }
}

}  // namespace

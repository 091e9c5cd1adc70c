// spindle_soak: the whole game played headless for --frames N frames from
// --seed S, on a --window WxH screen with ads that fill at --fill RATE (see
// SoakDriver.h). Prints its figures; exits 1 at the first fault,
// with the seed, the step and the last actions, so the same command replays it.

#include <cstdio>
#include <string>

#include "tests/soak/SoakArguments.h"
#include "tests/soak/SoakDriver.h"

int main(int argc, char** argv) {
    SoakOptions options;
    options.frames = 200000;
    if (const std::string problem = ParseSoakArguments({argv + 1, argv + argc}, options); !problem.empty()) {
        std::fprintf(stderr, "spindle_soak: %s\n", problem.c_str());
        return 2;
    }
    const SoakFigures figures = RunSoak(options);
    std::fputs(Describe(options, figures).c_str(), stdout);
    if (!figures.failure.empty()) {
        std::fprintf(stderr,
                     "spindle_soak: FAILED at %s\nreplay: spindle_soak --seed %u --frames %lld --window %dx%d --fill %g\n",
                     figures.failure.c_str(), options.seed, options.frames, options.width, options.height, options.fill);
        return 1;
    }
    std::puts("soak: passed");
    return 0;
}

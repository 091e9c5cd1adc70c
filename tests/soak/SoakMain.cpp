// spindle_soak: the whole game played headless for --frames N frames from
// --seed S (see SoakDriver.h). Prints its figures; exits 1 at the first fault,
// with the seed, the step and the last actions, so the same command replays it.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/soak/SoakDriver.h"

int main(int argc, char** argv) {
    SoakOptions options;
    options.frames = 200000;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (arg == "--frames" && hasValue) {
            options.frames = std::strtoll(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: spindle_soak [--seed S] [--frames N]\n");
            return 2;
        }
    }
    if (options.frames <= 0) {
        std::fprintf(stderr, "spindle_soak: --frames must be a positive number\n");
        return 2;
    }
    const SoakFigures figures = RunSoak(options);
    std::fputs(Describe(options, figures).c_str(), stdout);
    if (!figures.failure.empty()) {
        std::fprintf(stderr, "spindle_soak: FAILED at %s\nreplay: spindle_soak --seed %u --frames %lld\n",
                     figures.failure.c_str(), options.seed, options.frames);
        return 1;
    }
    std::puts("soak: passed");
    return 0;
}

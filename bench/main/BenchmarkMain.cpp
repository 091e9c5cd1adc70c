// Google Benchmark's main with one change: a run that skips with an error
// (its scene did not build, its control was not found) fails the program
// with exit code 1 and a line per such run, instead of passing as if it had
// measured something.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/main/ErrorCountingReporter.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.errors().empty()) return 0;
    const std::string program = std::filesystem::path(argv[0]).filename().string();
    for (const std::string& error : reporter.errors())
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
    std::fprintf(stderr, "%s: %zu benchmark%s skipped with an error; failing\n", program.c_str(), reporter.errors().size(),
                 reporter.errors().size() == 1 ? "" : "s");
    return 1;
}

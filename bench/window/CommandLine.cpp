/*
 * Settles a benchmark's command line in a fixed order: help first, then the caller's own test of
 * the arguments, and a refusal on stderr if that test fails.
 */
#include "bench/window/CommandLine.h"

#include <cstdio>
#include <filesystem>

const char* const kWindowBenchNotes =
    "It draws in the display named by DISPLAY, or starts an Xvfb of its own when DISPLAY is unset,\n"
    "with Mesa's software renderer and no audio device. Saves go to a scratch folder, never the\n"
    "player's.\n"
    "Exit codes: 0 with the figures printed, 1 when what it measures did not come about,\n"
    "2 with no display to draw in or a bad argument.\n";

std::optional<int> AnswerCommandLine(int argc, char** argv, const std::string& usage, const TakesArguments& takes) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    // Help wins wherever it stands, even beside arguments that would be refused.
    for (const std::string& a : arguments)
        if (a == "--help" || a == "-h") {
            std::fputs(usage.c_str(), stdout);
            return 0;
        }
    if (takes(arguments)) return std::nullopt;
    // Only the file name is shown: "build/bench_window" becomes "bench_window".
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "bench";
    std::string given;
    // Joined by single spaces, so "--fast" and "3" are quoted as "--fast 3".
    for (const std::string& a : arguments) given += (given.empty() ? "" : " ") + a;
    std::fprintf(stderr, "%s: does not take \"%s\"; see %s --help\n", program.c_str(), given.c_str(), program.c_str());
    return 2;
}

bool TakesNone(const std::vector<std::string>& arguments) { return arguments.empty(); }

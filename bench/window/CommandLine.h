#pragma once
// The command line of a window benchmark, read before any display is
// looked for: --help (or -h) prints the benchmark's usage on stdout and
// leaves with 0; arguments that are none of the forms it takes get one
// line on stderr and leave with 2.

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Whether the arguments (without the program's name) are a form the
// benchmark runs.
using TakesArguments = std::function<bool(const std::vector<std::string>&)>;

// The exit code to leave with at once, or nothing to go on with the run.
std::optional<int> AnswerCommandLine(int argc, char** argv, const std::string& usage, const TakesArguments& takes);

// The forms of a benchmark that takes no arguments.
bool TakesNone(const std::vector<std::string>& arguments);

// What every window benchmark's usage ends with: its display, the folder of
// its screenshots and its exit codes.
extern const char* const kWindowBenchNotes;

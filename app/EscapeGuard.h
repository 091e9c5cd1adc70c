#pragma once
// The last line of defence of the spindle program: whatever escapes the run
// is reported on one line and ends it with exit code 1, never as an abort.

#include <cstdio>
#include <functional>

// Runs `run` and gives its exit code; an exception that escapes it is written
// to `err` as one line ("spindle: ...; stopping") and gives 1.
int RunReportingEscapes(const std::function<int()>& run, std::FILE* err = stderr);

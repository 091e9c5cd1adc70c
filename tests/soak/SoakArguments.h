#pragma once
// spindle_soak's command line: --seed S, --frames N, --window WxH, --fill RATE.

#include <string>
#include <vector>

#include "tests/soak/SoakDriver.h"

// Fills `options` from the arguments (the program's name left out); returns
// an empty string, or what is wrong with them in one line.
std::string ParseSoakArguments(const std::vector<std::string>& args, SoakOptions& options);

inline constexpr const char* kSoakUsage = "usage: spindle_soak [--seed S] [--frames N] [--window WxH] [--fill RATE]";

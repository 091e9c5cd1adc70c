#pragma once
// The shelf's two command-line runs: --export-piece writes a piece for 3D
// printing, --replay-piece plays the input a piece was turned with again and
// checks that it makes the same wood. Both return the process's exit code
// and say what went wrong in one line on stderr.

#include "app/CommandLine.h"

// Exit codes of a replay whose wood differs from the piece's.
constexpr int kReplayDiffers = 3;

int ExportPieceCommand(const CommandLine& cl);
int ReplayPieceCommand(const CommandLine& cl);

#pragma once
// Prints the figures of the window benchmarks as plain tables.

#include <string>

#include "bench/window/FrameLoop.h"

class OwnDisplay;

// The first line of a run: "<bench>: WxH, display D (own Xvfb), GL ..., vsync
// off, W warm-up + F measured frames per round, R rounds per scene".
void PrintRunHeader(const char* bench, int width, int height, const OwnDisplay& display, FrameLoop& loop, int warmup,
                    int framesPerRound, int rounds);
// The header of the per-scene table, then one row per scene.
void PrintFrameHeader();
void PrintFrameRow(const std::string& scene, const FrameFigures& f);
// What the columns hold.
void PrintFrameLegend();
// "name: value (goal: ...)" lines under the table.
void PrintFigure(const std::string& name, const std::string& value, const std::string& goal = "");
std::string Format(const char* format, double value);

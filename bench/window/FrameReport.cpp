/*
 * Writes benchmark results to standard output as fixed-width text. The table's header and its rows
 * come from separate format strings that agree field by field, so a column added, widened or moved
 * in one needs the same change in the other, and a new meaning needs a change in the legend. Times
 * and mesh bytes are divided by the frame count here, while label rebuilds and glyphs stay totals
 * and draw calls belong to the last frame.
 */
#include "bench/window/FrameReport.h"

#include <cstdio>

#include "bench/window/OwnDisplay.h"

void PrintRunHeader(const char* bench, int width, int height, const OwnDisplay& display, FrameLoop& loop, int warmup,
                    int framesPerRound, int rounds) {
    std::printf("%s: %dx%d, display %s%s, GL %s, vsync %s, %d warm-up + %d measured frames per round, "
                "%d rounds per scene\n",
                bench, width, height, display.display().c_str(), display.started() ? " (own Xvfb)" : "",
                loop.app().glVersion().c_str(), loop.app().vsync() ? "on" : "off", warmup, framesPerRound, rounds);
}

void PrintFrameHeader() {
    std::printf("%-10s %6s %8s %9s %9s %9s %9s %9s %9s %11s %8s %8s %6s\n", "scene", "frames", "FPS", "frame ms",
                "world ms", "draw ms", "GL ms", "swap ms", "CPU ms", "mesh B/fr", "text rb", "glyphs", "calls");
}

void PrintFrameLegend() {
    std::printf("  per measured frame: world = RunFrame without its draw phase; draw = the draw phase (scene walk,\n"
                "  draw lists, GL calls); GL = the part of draw inside glClear, buffer uploads and draw calls;\n"
                "  swap = SwapWindow (the software renderer finishes rasterising here); mesh B/fr = vertex bytes\n"
                "  uploaded; CPU = CPU time of every thread of the process (ours and the rasteriser's), which busy\n"
                "  neighbours on the machine swell less than the wall-clock figures; text rb = label quad rebuilds;\n"
                "  glyphs = glyphs rasterised; calls = draw calls, last frame\n");
}

void PrintFrameRow(const std::string& scene, const FrameFigures& f) {
    // A run of no frames gives 0 instead of a division by zero; 3000 bytes over 2 frames give
    // 1500.
    double meshPerFrame = f.frames ? static_cast<double>(f.meshBytes) / static_cast<double>(f.frames) : 0.0;
    // The casts match %llu, since std::uint64_t is unsigned long on some platforms. A scene name
    // longer than ten characters is printed whole and pushes its row to the right.
    std::printf("%-10s %6lld %8.1f %9.3f %9.3f %9.3f %9.3f %9.3f %9.3f %11.0f %8llu %8llu %6d\n", scene.c_str(),
                f.frames, f.fps(), f.PerFrameMs(f.seconds), f.PerFrameMs(f.worldSeconds), f.PerFrameMs(f.drawSeconds),
                f.PerFrameMs(f.rendererGlSeconds), f.PerFrameMs(f.swapSeconds), f.PerFrameMs(f.cpuSeconds), meshPerFrame,
                static_cast<unsigned long long>(f.textRebuilds), static_cast<unsigned long long>(f.glyphRasters),
                f.drawCalls);
}

void PrintFigure(const std::string& name, const std::string& value, const std::string& goal) {
    if (goal.empty())
        std::printf("  %-52s %s\n", name.c_str(), value.c_str());
    else
        std::printf("  %-52s %-22s (goal: %s)\n", name.c_str(), value.c_str(), goal.c_str());
}

std::string Format(const char* format, double value) {
    char buffer[64];
    // The format must hold one conversion for a double: "%.2f" turns 1.234 into "1.23". Longer
    // text is cut to 63 characters, which leaves room for the terminating zero.
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

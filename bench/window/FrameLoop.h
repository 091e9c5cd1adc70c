#pragma once
// Runs a world in a window frame by frame without pacing, and times the
// phases of each frame: the world's own work (everything in RunFrame but the
// draw phase), the draw phase (the renderer walking the scene and issuing GL
// calls) and the buffer swap. Frames advance by a fixed 1/60 s, so two
// scenes see the same game time.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/sdl/SdlApp.h"

class World;

struct FrameFigures {
    long long frames = 0;
    double seconds = 0;        // wall time of the measured frames
    double worldSeconds = 0;   // RunFrame without its draw phase
    double drawSeconds = 0;    // the draw phase
    double swapSeconds = 0;    // SwapWindow
    double rendererGlSeconds = 0;  // of the draw phase, spent in GL calls (when the renderer counts it)
    // CPU time of the whole process over the measured frames: our thread and
    // the software rasteriser's threads together, so a figure of the work a
    // frame takes that a busy machine's waits do not swell.
    double cpuSeconds = 0;
    std::uint64_t meshUploads = 0, meshBytes = 0;
    std::uint64_t textureUploads = 0, textureBytes = 0;
    std::uint64_t textRebuilds = 0, glyphRasters = 0;
    int drawCalls = 0;  // in the last frame

    double fps() const { return seconds > 0 ? static_cast<double>(frames) / seconds : 0.0; }
    double PerFrameMs(double total) const { return frames ? 1000.0 * total / static_cast<double>(frames) : 0.0; }
    FrameFigures& operator+=(const FrameFigures& other);
};

class FrameLoop {
public:
    explicit FrameLoop(World& world);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Opens the window, with vsync off; on failure returns false with a reason.
    bool Open(int width, int height, std::string& error);
    // Runs `frames` frames; `beforeFrame` runs ahead of each one, where a
    // window system's events would arrive.
    FrameFigures Run(long long frames, const std::function<void()>& beforeFrame = {});
    SdlApp& app() { return app_; }
    // Writes the last frame of the next Run as a PNG (for a look at what was measured).
    void ScreenshotAtEndOfRun(std::string path) { shotPath_ = std::move(path); }

private:
    World& world_;
    SdlApp app_;
    int beginToken_ = 0, endToken_ = 0;
    double drawBegin_ = 0, drawEnd_ = 0;
    std::string shotPath_;
};

// The folder named by SPINDLE_BENCH_SHOTS, where the benchmarks write the
// last measured frame of each scene, or empty.
std::string ScreenshotFolder();
// Seconds on a steady clock.
double NowSeconds();
// CPU seconds used by every thread of this process so far.
double ProcessCpuSeconds();
// The process's peak resident memory in megabytes.
double PeakMemoryMB();

/*
 * Times frames by reading the clock around RunFrame and Swap, while two systems in the draw phase
 * note when drawing begins and ends. Open must succeed before Run, because it readies the window
 * and places those systems around the renderer's. Run adds up the times frame by frame, and takes
 * the upload, label and GL figures as the difference between counters read before and after the
 * loop. A quit request ends a run early, so the frame count in the result can be below the one
 * asked for.
 */
#include "bench/window/FrameLoop.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/core/World.h"
#include "platform/render.h"

std::string ScreenshotFolder() {
    const char* dir = std::getenv("SPINDLE_BENCH_SHOTS");
    return dir ? dir : "";
}

double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double PeakMemoryMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

FrameFigures& FrameFigures::operator+=(const FrameFigures& o) {
    frames += o.frames;
    seconds += o.seconds;
    worldSeconds += o.worldSeconds;
    drawSeconds += o.drawSeconds;
    swapSeconds += o.swapSeconds;
    rendererGlSeconds += o.rendererGlSeconds;
    cpuSeconds += o.cpuSeconds;
    meshUploads += o.meshUploads;
    meshBytes += o.meshBytes;
    textureUploads += o.textureUploads;
    textureBytes += o.textureBytes;
    textRebuilds += o.textRebuilds;
    glyphRasters += o.glyphRasters;
    // Not a sum: the later run's last frame stands, so adding a run with 42 calls to one with 40
    // gives 42.
    drawCalls = o.drawCalls;
    return *this;
}

FrameLoop::FrameLoop(World& world) : world_(world), app_(world) {}

FrameLoop::~FrameLoop() {
    // Zero means the system was not added, as when Open was not called or failed halfway. The
    // callbacks capture this, so they must leave the world before the loop is gone.
    if (beginToken_) world_.RemoveSystem(beginToken_);
    if (endToken_) world_.RemoveSystem(endToken_);
}

bool FrameLoop::Open(int width, int height, std::string& error) {
    // Systems of a phase run in the order they were added: these two bracket the renderer's.
    beginToken_ = world_.AddSystem(World::Phase::Draw, [this] { drawBegin_ = NowSeconds(); });
    if (!app_.Open(width, height, error)) return false;
    endToken_ = world_.AddSystem(World::Phase::Draw, [this] { drawEnd_ = NowSeconds(); });
    app_.SetVsync(false);
    return true;
}

FrameFigures FrameLoop::Run(long long frames, const std::function<void()>& beforeFrame) {
    FrameFigures f;
    // Held by value, so that the running totals can move on without changing the starting point.
    const RenderStats before = GetRenderStats();
    const GlRenderer::Counters countersBefore = app_.renderer().counters();
    const double start = NowSeconds();
    const double cpuStart = ProcessCpuSeconds();
    double excluded = 0, excludedCpu = 0;
    for (long long i = 0; i < frames && !world_.quitRequested; ++i) {
        double frameStart = NowSeconds();
        if (beforeFrame) beforeFrame();
        world_.RunFrame(1.0f / 60.0f);
        double frameEnd = NowSeconds();
        double swapStart = frameEnd;
        // The shot comes before the swap, while the frame is still in the back buffer, whose
        // contents may be undefined afterwards. If a quit ends the run before its last frame, the
        // path stays set for the next Run.
        if (i + 1 == frames && !shotPath_.empty()) {
            const double cpuBeforeShot = ProcessCpuSeconds();
            std::string error;
            if (!app_.Screenshot(shotPath_, error)) std::fprintf(stderr, "bench: %s\n", error.c_str());
            shotPath_.clear();
            swapStart = NowSeconds();
            excluded += swapStart - frameEnd;  // the read-back is not the frame's work
            excludedCpu += ProcessCpuSeconds() - cpuBeforeShot;
        }
        app_.Swap();
        double swapEnd = NowSeconds();
        f.drawSeconds += drawEnd_ - drawBegin_;
        // A 10 ms RunFrame with 6 ms between the draw marks leaves 4 ms of world time. frameStart
        // is read ahead of beforeFrame, so the time spent in that callback counts as world time
        // too.
        f.worldSeconds += (frameEnd - frameStart) - (drawEnd_ - drawBegin_);
        f.swapSeconds += swapEnd - swapStart;
        ++f.frames;
    }
    // This span also holds the loop's own bookkeeping, so it can slightly exceed the world, draw
    // and swap times together.
    f.seconds = NowSeconds() - start - excluded;
    f.cpuSeconds = ProcessCpuSeconds() - cpuStart - excludedCpu;
    const RenderStats& after = GetRenderStats();
    f.meshUploads = after.meshUploads - before.meshUploads;
    f.meshBytes = after.meshBytesUploaded - before.meshBytesUploaded;
    f.textureUploads = after.textureUploads - before.textureUploads;
    f.textureBytes = after.textureBytesUploaded - before.textureBytesUploaded;
    const GlRenderer::Counters c = app_.renderer().counters();
    f.textRebuilds = c.textRebuilds - countersBefore.textRebuilds;
    f.glyphRasters = c.glyphRasters - countersBefore.glyphRasters;
    f.drawCalls = c.drawCalls;
    f.rendererGlSeconds = c.glSeconds - countersBefore.glSeconds;
    return f;
}

#include "engine/sdl/SdlRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/sdl/SdlApp.h"

#ifndef __EMSCRIPTEN__  // the browser's loop is in SdlWebRunner.cpp
int RunWindow(World& world, WindowOptions options) {
    SdlApp app(world);
    app.SetGlesVersion(options.glesMajor);
    app.SetTouchOnly(options.touchOnly);
    std::string error;
    if (!app.Open(options.width, options.height, error)) {
        std::fprintf(stderr, "spindle: %s\n", error.c_str());
        return 2;
    }
    if (options.safeArea) world.SetSafeArea(*options.safeArea);
    app.SetScript(std::move(options.script));
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = options.fixedDt > 0 ? options.fixedDt : 1.0f / 60.0f;
    for (long long frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
        world.RunFrame(dt);
        if (world.app().paused()) {
            // Nothing was drawn: wait for the event that brings the app back.
            bool lastFrame = world.quitRequested || (options.frames >= 0 && frame + 1 >= options.frames);
            if (lastFrame) {
                if (options.screenshotPath.empty()) break;
                // The screenshot asked for cannot be taken: a failed run, not a done one.
                std::fprintf(stderr, "spindle: the run ended paused, with no frame drawn to shoot; %s is not written\n",
                             options.screenshotPath.c_str());
                return 1;
            }
            int fps = world.targetFrameRate > 0 ? world.targetFrameRate : 60;
            bool counting = app.scriptPending() || options.frames >= 0;
            app.WaitForEvent(counting ? 1000 / fps : -1);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        bool lastFrame = world.quitRequested || (options.frames >= 0 && frame + 1 >= options.frames);
        if (lastFrame && !options.screenshotPath.empty() && !app.Screenshot(options.screenshotPath, error)) {
            std::fprintf(stderr, "spindle: cannot write the screenshot %s: %s\n", options.screenshotPath.c_str(),
                         error.c_str());
            return 1;
        }
        app.Swap();
        if (world.quitRequested) break;
        // Without vsync (or faster than the display) wait out the rest of the frame.
        int fps = world.targetFrameRate > 0 ? world.targetFrameRate : 60;
        double target = 1.0 / fps;
        double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last) / frequency;
        if (options.paced && elapsed < target) SDL_Delay(static_cast<Uint32>((target - elapsed) * 1000.0));
        Uint64 now = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a debugger) counts as at most a tenth of a second.
        if (options.fixedDt <= 0) dt = static_cast<float>(std::min(0.1, static_cast<double>(now - last) / frequency));
        last = now;
    }
    return world.exitCode;
}
#endif

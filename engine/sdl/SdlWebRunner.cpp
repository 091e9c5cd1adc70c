// The window's frame loop in a browser: the page calls Frame once a display
// refresh (requestAnimationFrame), and RunWindow never returns. The app and
// the loop's state live on the heap, as the World does, since main's stack
// is gone once the loop runs.
#ifdef __EMSCRIPTEN__

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/World.h"
#include "engine/sdl/SdlApp.h"
#include "engine/sdl/SdlRunner.h"
#include "engine/sdl/WebPage.h"

namespace {

struct WebLoop {
    World& world;
    WindowOptions options;
    std::unique_ptr<SdlApp> app;
    long long frame = 0;
    Uint64 last = 0;
    float dt = 1.0f / 60.0f;
};

void Stop(WebLoop& loop) {
    emscripten_cancel_main_loop();
    std::fprintf(stderr, "spindle: the game stopped (exit code %d)\n", loop.world.exitCode);
}

void Frame(void* arg) {
    WebLoop& loop = *static_cast<WebLoop*>(arg);
    loop.world.RunFrame(loop.dt);
    ++loop.frame;
    const bool lastFrame =
        loop.world.quitRequested || (loop.options.frames >= 0 && loop.frame >= loop.options.frames);
    if (!loop.world.app().paused()) loop.app->Swap();
    if (lastFrame) {
        Stop(loop);
        return;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // A stall (a tab in the background) counts as at most a tenth of a second.
    if (loop.options.fixedDt <= 0)
        loop.dt = static_cast<float>(
            std::min(0.1, static_cast<double>(now - loop.last) / static_cast<double>(SDL_GetPerformanceFrequency())));
    loop.last = now;
}

}  // namespace

int RunWindow(World& world, WindowOptions options) {
    auto* loop = new WebLoop{world, std::move(options), std::make_unique<SdlApp>(world)};
    loop->app->SetGlesVersion(loop->options.glesMajor);
    loop->app->SetTouchOnly(loop->options.touchOnly);
    std::string error;
    if (!loop->app->Open(loop->options.width, loop->options.height, error)) {
        std::fprintf(stderr, "spindle: %s\n", error.c_str());
        return 2;
    }
    if (loop->options.safeArea) world.SetSafeArea(*loop->options.safeArea);
    // The page passes in its safe area and page life, and keeps the saves.
    WebPage::Attach(world);
    loop->app->SetScript(std::move(loop->options.script));
    if (loop->options.fixedDt > 0) loop->dt = loop->options.fixedDt;
    loop->last = SDL_GetPerformanceCounter();
    // 0: at the display's refresh; true: this call does not return.
    emscripten_set_main_loop_arg(Frame, loop, 0, true);
    return 0;
}

#endif

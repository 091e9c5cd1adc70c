// spindle_e2e: the window with the end-to-end test scene.
//   spindle_e2e [--frames N] [--screenshot FILE] [--window WxH]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/World.h"
#include "engine/sdl/SdlRunner.h"
#include "tests/e2e/E2eScene.h"

int main(int argc, char** argv) {
    WindowOptions options;
    options.frames = 1800;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--frames")
            options.frames = std::atoll(value.c_str());
        else if (flag == "--screenshot")
            options.screenshotPath = value;
        else if (flag == "--window")
            std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height);
    }
    World world;
    world.SetScreenSize(options.width, options.height);
    RegisterE2eScene();
    world.Boot("E2eTestScene");
    return RunWindow(world, std::move(options));
}

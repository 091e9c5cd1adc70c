/*
 * Settles the environment first and the display second, so an owner of a window must create this
 * before SDL starts.
 */
#include "bench/window/OwnDisplay.h"

#include <cstdio>
#include <cstdlib>

#include "tests/e2e/XSession.h"

OwnDisplay::OwnDisplay() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // The last argument is 0, so an audio driver already chosen is kept, unlike the two settings
    // above.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        display_ = d;
        return;
    }
    auto server = std::make_unique<e2e::Xvfb>();
    if (server->display().empty()) {
        std::fprintf(stderr, "bench: cannot start Xvfb (is it installed?)\n");
        return;
    }
    display_ = server->display();
    server_ = std::move(server);
    // Exported so that SDL connects to the new server.
    setenv("DISPLAY", display_.c_str(), 1);
}

OwnDisplay::~OwnDisplay() = default;

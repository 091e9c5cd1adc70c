#pragma once
// A display for the window benchmarks: the one in DISPLAY, or else an Xvfb
// of our own (the end-to-end tests' server), stopped when this goes away.
// Also sets the environment the benchmarks measure under: Mesa's software
// renderer, SDL's X11 driver, no audio device.

#include <memory>
#include <string>

namespace e2e {
class Xvfb;
}

class OwnDisplay {
public:
    OwnDisplay();
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // False when no display could be found or started.
    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }
    bool started() const { return server_ != nullptr; }

private:
    std::unique_ptr<e2e::Xvfb> server_;
    std::string display_;
};

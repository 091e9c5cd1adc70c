#pragma once
// A display for the window benchmarks: the one in DISPLAY, or else an Xvfb
// of our own on a free display number, stopped when this goes away. Also
// sets the environment the benchmarks measure under: Mesa's software
// renderer, SDL's X11 driver, no audio device.

#include <string>
#include <sys/types.h>

class OwnDisplay {
public:
    OwnDisplay();
    ~OwnDisplay();
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // False when no display could be found or started.
    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }
    bool started() const { return pid_ > 0; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

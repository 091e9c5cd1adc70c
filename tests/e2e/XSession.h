#pragma once
// Helpers for tests that drive a real window: child processes, an Xvfb
// server of the test's own, xdotool commands and screenshot pixels.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/texture.h"

namespace e2e {

using Clock = std::chrono::steady_clock;

// Starts a program with extra environment variables and stdout/stderr going
// to the given descriptors (-1 leaves them as they are).
pid_t Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, int out, int err);
// Waits for a child for up to `seconds`; returns its exit code, or -1 on timeout.
int WaitFor(pid_t pid, double seconds);
// SIGTERM, then SIGKILL if it does not go.
void Stop(pid_t pid);
std::string Slurp(const std::filesystem::path& path);
// The output of a command run with DISPLAY set.
std::string Capture(const std::string& display, const std::string& command);
// The id of the first window with exactly this title, waiting up to 5 s.
std::string FindWindow(const std::string& display, const std::string& title);

class Xvfb {
public:
    Xvfb();
    ~Xvfb();
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    // ":N", or empty when the server did not start.
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    std::string display_;
};

// A pixel of a screenshot at window coordinates (top-left origin).
Color At(const Texture2D& shot, int x, int y);

}  // namespace e2e

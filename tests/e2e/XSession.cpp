/*
 * Starts and ends child processes for the window tests and talks to the X display they run on. The
 * Xvfb constructor launches a server through Spawn and reads its display number from a pipe. That
 * display name is what Capture puts in front of a shell command, and FindWindow polls xdotool
 * through Capture. Stop relies on WaitFor to reap the child, and the Xvfb destructor relies on
 * Stop.
 */
#include "tests/e2e/XSession.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {

namespace fs = std::filesystem;

pid_t Spawn(const std::vector<std::string>& args, const std::map<std::string, std::string>& env, int out, int err) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    // Past this point only the child runs, so the caller's own environment and descriptors stay
    // unchanged.
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    if (out >= 0) dup2(out, 1);
    if (err >= 0) dup2(err, 2);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only if execvp failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent, and WaitFor then returns 127.
    _exit(127);
}

int WaitFor(pid_t pid, double seconds) {
    auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
        int status = 0;
        // Death by a signal gives 128, which keeps it apart from the -1 of a timeout.
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
}

void Stop(pid_t pid) {
    // kill would take 0 as the caller's process group and -1 as every process it may signal.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (WaitFor(pid, 5) < 0) {
        kill(pid, SIGKILL);
        WaitFor(pid, 5);
    }
}

std::string Slurp(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Capture(const std::string& display, const std::string& command) {
    std::string full = "DISPLAY=" + display + " " + command + " 2>/dev/null";
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return "";
    std::string out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
}

Xvfb::Xvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    // -displayfd: the server picks a free display and writes its number.
    pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                 {}, -1, open("/dev/null", O_WRONLY));
    close(fds[1]);
    pollfd p{fds[0], POLLIN, 0};
    std::string number;
    auto end = Clock::now() + std::chrono::seconds(15);
    // The 200 ms poll timeout lets the deadline be checked while the server is silent.
    while (Clock::now() < end && poll(&p, 1, 200) >= 0) {
        if (!(p.revents & POLLIN)) continue;
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
}

Xvfb::~Xvfb() { Stop(pid_); }

std::string FindWindow(const std::string& display, const std::string& title) {
    std::string window;
    for (int i = 0; i < 50 && window.empty(); ++i) {
        // xdotool matches a regular expression, so the anchors rule out longer titles.
        std::istringstream ids(Capture(display, "xdotool search --name '^" + title + "$'"));
        std::getline(ids, window);
        if (window.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return window;
}

// Texture rows count from the bottom: with a height of 960, window y 0 reads row 959.
Color At(const Texture2D& shot, int x, int y) { return shot.GetPixel(x, shot.height() - 1 - y); }

}  // namespace e2e

#include "bench/window/OwnDisplay.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

bool Exists(const std::string& path) {
    struct stat s;
    return stat(path.c_str(), &s) == 0;
}

// A display number with neither a lock file nor a socket.
int FreeDisplayNumber() {
    for (int n = 90; n < 400; ++n)
        if (!Exists("/tmp/.X" + std::to_string(n) + "-lock") && !Exists("/tmp/.X11-unix/X" + std::to_string(n)))
            return n;
    return -1;
}

bool Exited(pid_t pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

}  // namespace

OwnDisplay::OwnDisplay() {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (const char* d = std::getenv("DISPLAY"); d && *d) {
        display_ = d;
        return;
    }
    for (int attempt = 0; attempt < 3 && display_.empty(); ++attempt) {
        int n = FreeDisplayNumber();
        if (n < 0) return;
        std::string name = ":" + std::to_string(n);
        pid_t pid = fork();
        if (pid == 0) {
            int null = open("/dev/null", O_WRONLY);
            if (null >= 0) {
                dup2(null, 1);
                dup2(null, 2);
            }
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        if (pid < 0) return;
        // Ready once its socket exists; a server that exits lost a race for the number.
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        bool exited = false;
        while (std::chrono::steady_clock::now() < end && !Exists(socket)) {
            exited = Exited(pid);
            if (exited) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!exited && Exists(socket)) {
            pid_ = pid;
            display_ = name;
            setenv("DISPLAY", name.c_str(), 1);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } else if (!exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    if (display_.empty()) std::fprintf(stderr, "bench: cannot start Xvfb (is it installed?)\n");
}

OwnDisplay::~OwnDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    for (int i = 0; i < 250; ++i) {
        if (Exited(pid_)) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

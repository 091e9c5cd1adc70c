/*
 * Runs the game as a child process with its stderr sent to a file, waits for it to end, and loads
 * the PNG it leaves.
 */
#include "tests/e2e/GameShot.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace e2e {

namespace fs = std::filesystem;

std::shared_ptr<Texture2D> GameShot(const Xvfb& server, const fs::path& dir, const std::string& name,
                                    std::vector<std::string> args, std::map<std::string, std::string> env) {
    const fs::path shotPath = dir / (name + ".png"), errPath = dir / (name + ".err");
    fs::create_directories(dir / "data");
    args.insert(args.end(), {"--screenshot", shotPath.string(), "--data-dir", (dir / "data").string()});
    FILE* err = std::fopen(errPath.c_str(), "w");
    // Inserting into a map skips keys already present, so a caller's own SDL_VIDEODRIVER survives.
    env.insert({{"DISPLAY", server.display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}});
    pid_t game = Spawn(args, env, -1, fileno(err));
    std::fclose(err);
    const int code = WaitFor(game, 60);
    if (code < 0) Stop(game);
    // EXPECT lets the function carry on to the load and return a value; ASSERT needs a void
    // function.
    EXPECT_EQ(code, 0) << name << ": stderr:\n" << Slurp(errPath);
    auto loaded = Texture2D::LoadPNG(shotPath.string());
    EXPECT_TRUE(loaded) << name << ": no screenshot; stderr:\n" << Slurp(errPath);
    return loaded ? loaded.value() : nullptr;
}

}  // namespace e2e

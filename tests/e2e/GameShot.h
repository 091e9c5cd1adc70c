#pragma once
// The game run once in a window for a screenshot, for the window tests.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/texture.h"
#include "tests/e2e/XSession.h"

namespace e2e {

// Runs the game with `args` on `server`, its data folder and screenshot in
// `dir` (the shot as `name`.png), waits up to a minute for it to end and
// returns its last frame, or null; a failed run fails the calling test with
// the game's stderr. `env` adds to (or overrides) the game's environment.
std::shared_ptr<Texture2D> GameShot(const Xvfb& server, const std::filesystem::path& dir, const std::string& name,
                                    std::vector<std::string> args, std::map<std::string, std::string> env = {});

}  // namespace e2e

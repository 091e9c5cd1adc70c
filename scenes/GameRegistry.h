#pragma once
// Everything the game registers with the engine before the first scene:
// its scenes by name and its start-up hooks.

#include <functional>
#include <optional>
#include <string>

struct GameStart {
    std::optional<int> level;  // --level: the level to make active in the game scene
    bool debugLog = false;     // --debug-log: the on-screen log listens from the start
};

// Registers the game's scenes and start-up hooks with the current world.
void RegisterGame(const GameStart& start);
// The scene the game starts in.
std::string FirstSceneName();
// Objects that the first scene holds and every run needs (the persistent
// singletons); run as part of the first build when a run starts elsewhere.
std::function<void()> PreludeFor(const std::string& scene);
// What is wrong with starting in `scene` with the registered GameStart (a
// --level that names no level), or empty when the start is fine.
std::string CheckStart(const std::string& scene);

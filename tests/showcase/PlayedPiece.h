#pragma once
// Plays a script headless in the game scene (level 1), as `--script` plays
// it, in the current data folder, one frame past its last event, and gives
// what the carving controller held at the end.

#include <string>
#include <vector>

#include "carving/WoodCuttingController.h"
#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "scenes/GameRegistry.h"
#include "showcase/PieceRecorder.h"

struct PlayedPiece {
    std::vector<float> wood;
    long long recordedFrames = 0;
    bool played = false;
};

inline PlayedPiece PlayScript(const std::string& path) {
    PlayedPiece out;
    HeadlessApp app;
    AndroidManager::ResetForTesting();
    RegisterGame(GameStart{});
    auto script = InputScript::Load(path);
    if (!script.ok()) return out;
    const long long frames = script.value().LastFrame() + 1;
    app.backend().SetScript(std::move(script).value());
    if (!app.world().Boot("SampleScene", PreludeFor("SampleScene"))) return out;
    app.StepFrames(static_cast<int>(frames));
    if (auto* controller = WoodCuttingController::Instance()) out.wood = controller->woodStrengths();
    if (auto* recorder = FindObjectOfType<PieceRecorder>()) out.recordedFrames = recorder->replay().frames();
    out.played = true;
    return out;
}

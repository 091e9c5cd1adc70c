#include "scenes/GameRegistry.h"

#include "data/Constants.h"
#include "data/GameDataAssets.h"
#include "data/PersistentData.h"
#include "data/ProgressDump.h"
#include "level/LevelDump.h"
#include "framework/PlatformLayoutManager.h"
#include "framework/SingletonExecutionManager.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/PersistentObjects.h"
#include "scenes/SampleScene.h"
#include "scenes/SplashScene.h"
#include "scenes/ToolTemplates.h"

namespace {

// What this run was started with; it belongs to the run's World.
GameStart& Start() { return Application::RunState<GameStart>(); }

DebugLog DebugLogOf(const GameStart& start) { return start.debugLog ? DebugLog::On : DebugLog::AsAuthored; }

// The first scene: the persistent objects and the splash, which moves on to
// the main menu.
void BuildSplash() {
    BuildPersistentObjects(DebugLogOf(Start()));
    BuildSplashScene(Constants::Scene_MainMenu);
}

// A run that starts in the game scene has no level select to pick a level:
// the --level one (or the first of the list) becomes the active level. Runs
// after the start-up pass has bound PersistentData, before any Start.
void SelectStartLevel() {
    if (SceneManager::GetActiveScene().name() != Constants::Scene_Game) return;
    PersistentData* data = PersistentData::Instance();
    if (!data) {
        // Booted without the persistent objects (a test that skips the prelude).
        Debug::LogWarning("The game scene starts without PersistentData; no level is active");
        return;
    }
    if (!data->LevelDataHolder || data->LevelDataHolder->LevelDatas.empty()) {
        Debug::LogError("The game scene starts with an empty level list; no level is active");
        return;
    }
    const auto& levels = data->LevelDataHolder->LevelDatas;
    std::shared_ptr<LevelData> level = levels.front();
    if (Start().level) {
        if (auto chosen = data->LevelDataHolder->FindLevel(*Start().level))
            level = chosen;
        else
            Debug::LogError("There is no level " + std::to_string(*Start().level) + "; starting with level " +
                            std::to_string(level->LevelNumber));
    }
    data->ActiveLevelData = level;
}

}  // namespace

void RegisterGame(const GameStart& start) {
    Start() = start;
    SceneManager::RegisterScene("Splash", BuildSplash);
    SceneManager::RegisterScene(Constants::Scene_MainMenu, BuildMainMenuScene);
    SceneManager::RegisterScene(Constants::Scene_LevelSelect, BuildLevelSelectScene);
    SceneManager::RegisterScene(Constants::Scene_Game, BuildSampleScene);
    Application::AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
    Application::AddStartupHook(PlatformLayoutManager::OnRuntimeInitialization);
    Application::AddStartupHook(SelectStartLevel);
    ProgressDump::Register();
    LevelDump::Register();
    RegisterToolTemplates();
}

std::string FirstSceneName() { return "Splash"; }

std::function<void()> PreludeFor(const std::string& scene) {
    if (scene == FirstSceneName()) return {};
    return [] { BuildPersistentObjects(DebugLogOf(Start())); };
}

std::string CheckStart(const std::string& scene) {
    const GameStart& start = Start();
    if (!start.level) return {};
    if (scene != Constants::Scene_Game) {
        Debug::LogWarning("--level applies only when the run starts in " + Constants::Scene_Game + "; ignoring it");
        return {};
    }
    auto levels = GameDataAssets::Levels();
    if (levels->FindLevel(*start.level)) return {};
    std::string known;
    for (const auto& level : levels->LevelDatas) known += (known.empty() ? "" : ", ") + std::to_string(level->LevelNumber);
    return "there is no level " + std::to_string(*start.level) +
           (known.empty() ? std::string(" (the level list is empty)") : " (levels: " + known + ")");
}

#include "framework/SingletonExecutionManager.h"

#include "framework/MonoSingleton.h"
#include "framework/PersonalUtility.h"

namespace SingletonExecutionManager {

void Initialize() {
    for (MonoSingleton* singleton : PersonalUtility::FindComponentsInScene<MonoSingleton>()) singleton->Initialize();
}

void OnRuntimeInitialization() {
    // The subscription follows the first pass even when that pass fails, so
    // the singletons it left unbound are bound by the next scene's pass.
    auto subscribe = [] { SceneManager::SceneLoaded().Subscribe([](Scene&, LoadMode) { Initialize(); }); };
    try {
        Initialize();
    } catch (...) {
        subscribe();
        throw;
    }
    subscribe();
}

}  // namespace SingletonExecutionManager

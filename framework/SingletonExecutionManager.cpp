#include "framework/SingletonExecutionManager.h"

#include "framework/MonoSingleton.h"
#include "framework/PersonalUtility.h"

namespace SingletonExecutionManager {

void Initialize() {
    for (MonoSingleton* singleton : PersonalUtility::FindComponentsInScene<MonoSingleton>()) singleton->Initialize();
}

void OnRuntimeInitialization() {
    Initialize();
    SceneManager::SceneLoaded().Subscribe([](Scene&, LoadMode) { Initialize(); });
}

}  // namespace SingletonExecutionManager

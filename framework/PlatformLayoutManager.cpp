/*
 * Runs the same layout pass directly for the first scene and from the scene-loaded event for later
 * ones.
 */
#include "framework/PlatformLayoutManager.h"

#include "framework/PersonalUtility.h"
#include "framework/PlatformSpecificLayout.h"

namespace PlatformLayoutManager {

void Initialize() {
    for (PlatformSpecificLayout* layout : PersonalUtility::FindComponentsInScene<PlatformSpecificLayout>())
        layout->Initialize();
}

void OnRuntimeInitialization() {
    Initialize();
    // The first scene has loaded before this subscription, hence the direct call above.
    SceneManager::SceneLoaded().Subscribe([](Scene&, LoadMode) { Initialize(); });
}

}  // namespace PlatformLayoutManager

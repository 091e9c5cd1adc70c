#include "scenes/PersistentObjects.h"

#include "data/GameDataAssets.h"
#include "data/PersistentData.h"
#include "platform/scene.h"
#include "scenes/PersistentCanvasBuilder.h"

void BuildPersistentObjects() {
    // The data holder references the two data assets; its Awake (after this
    // build) applies the saved progress to the level list.
    GameObject* holder = GameObject::Create("PersistentData");
    auto* data = holder->AddComponent<PersistentData>();
    data->LevelDataHolder = GameDataAssets::Levels();
    data->ToolDataHolder = GameDataAssets::Tools();
    BuildPersistentCanvas();
}

#include "scenes/PersistentObjects.h"

#include "ads/AdUnitsFile.h"
#include "ads/GoogleAdManager.h"
#include "data/GameDataAssets.h"
#include "data/PersistentData.h"
#include "framework/AudioManager.h"
#include "platform/audio.h"
#include "platform/scene.h"
#include "scenes/GameLanguages.h"
#include "scenes/PersistentCanvasBuilder.h"

void BuildPersistentObjects(DebugLog debugLog) {
    // The data holder references the two data assets; its Awake (after this
    // build) applies the saved progress to the level list.
    GameObject* holder = GameObject::Create("PersistentData");
    auto* data = holder->AddComponent<PersistentData>();
    data->LevelDataHolder = GameDataAssets::Levels();
    data->ToolDataHolder = GameDataAssets::Tools();
    // The ad manager every screen calls, with the unit identifiers of
    // assets/ads.json; without them ads stay off and the game plays on.
    GameObject* ads = GameObject::Create("AdManager");
    AdUnitsFile::ApplyTo(*ads->AddComponent<GoogleAdManager>());
    // The sound switch; its source has no clip of its own (the game's sounds
    // are the lathe's and the rewards'), its level is the game's master level.
    GameObject* audio = GameObject::Create("AudioManager");
    audio->AddComponent<AudioSource>()->loop = true;
    audio->AddComponent<AudioManager>();
    // The starting language and the fonts per language.
    AddLocalizationChanger();
    BuildPersistentCanvas();
    BuildDebugScreen(debugLog);
}

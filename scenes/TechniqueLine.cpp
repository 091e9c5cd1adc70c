#include "scenes/TechniqueLine.h"

#include "data/LevelData.h"
#include "data/PersistentData.h"
#include "menus/LevelSelectButton.h"

const LevelData* TechniqueLine::Level() const {
    if (_Source == Source::CardLevel) return _Card ? _Card->levelData().get() : nullptr;
    PersistentData* data = PersistentData::Instance();
    return data ? data->ActiveLevelData.get() : nullptr;
}

void TechniqueLine::Start() {
    const LevelData* level = Level();
    PersistentData* data = PersistentData::Instance();
    std::string technique;
    if (level && data && data->LevelDataHolder) technique = data->LevelDataHolder->NewTechnique(*level);
    _shownKey = technique.empty() ? std::string() : KeyFor(technique);
    // Written as its key: the label's LocalizationComponent shows the key's
    // text in the player's language (and again after a language change).
    if (_Label && !_shownKey.empty()) _Label->SetText(_shownKey);
    if (_Plate) _Plate->SetActive(!_shownKey.empty());
}

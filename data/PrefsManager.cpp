/*
 * Reads and writes the player's settings, coins, bought flags and hint flags through PlayerPrefs.
 * On/off values share two helpers, so they have one stored form, while coins and the chosen wood
 * go to the store directly. Nothing is cached here, so a getter sees what the store holds at that
 * moment.
 */
#include "data/PrefsManager.h"

#include "platform/storage.h"

namespace {
// Compares with 1 exactly, so a stored 2 reads as off.
bool GetFlag(const std::string& key) { return PlayerPrefs::GetInt(key, 0) == 1; }
void SetFlag(const std::string& key, bool on) { PlayerPrefs::SetInt(key, on ? 1 : 0); }
}  // namespace

bool PrefsManager::GetSoundToggleStatus() { return GetFlag(SoundToggleStatusID); }
void PrefsManager::SetSoundToggleStatus(bool enabled) { SetFlag(SoundToggleStatusID, enabled); }
bool PrefsManager::GetHapticFeedbackToggleStatus() { return GetFlag(HapticFeedbackToggleStatusID); }
void PrefsManager::SetHapticFeedbackToggleStatus(bool enabled) { SetFlag(HapticFeedbackToggleStatusID, enabled); }
int PrefsManager::GetCoinCount() { return PlayerPrefs::GetInt(CoinCountID, 0); }
void PrefsManager::SetCoinCount(int coins) { PlayerPrefs::SetInt(CoinCountID, coins); }
bool PrefsManager::GetToolUnlockStatus(const std::string& toolID) { return GetFlag(toolID); }
void PrefsManager::SetToolUnlockStatus(const std::string& toolID, bool unlocked) { SetFlag(toolID, unlocked); }

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid. ClearHintsShown and IsFixedKey both walk it; a hint left out would be neither
// cleared nor reserved.
const std::vector<std::string>& PrefsManager::HintIDs() {
    static const std::vector<std::string> ids{HintTapToolID, HintDragUpID, HintFollowLineID,
                                              HintSmoothID,  HintPolishID, HintPaintID};
    return ids;
}

bool PrefsManager::GetHintShown(const std::string& hintID) { return GetFlag(hintID); }
void PrefsManager::SetHintShown(const std::string& hintID) { SetFlag(hintID, true); }

void PrefsManager::ClearHintsShown() {
    for (const std::string& id : HintIDs())
        if (PlayerPrefs::HasKey(id)) PlayerPrefs::DeleteKey(id);
}

std::string PrefsManager::GetWoodSpecies() { return PlayerPrefs::GetString(WoodSpeciesID, ""); }
void PrefsManager::SetWoodSpecies(const std::string& id) { PlayerPrefs::SetString(WoodSpeciesID, id); }

// Tool flags sit in the store under the bare tool ID, so a tool called "CoinCount" would share its
// entry with the coins.
bool PrefsManager::IsFixedKey(const std::string& key) {
    if (key == SoundToggleStatusID || key == HapticFeedbackToggleStatusID || key == CoinCountID ||
        key == LanguageID || key == TextsJsonID || key == WoodSpeciesID)
        return true;
    for (const std::string& id : HintIDs())
        if (key == id) return true;
    return false;
}

#pragma once
// The player's settings and purchases in the preference store. Every
// operation reads or writes the store at once; the store itself writes
// through atomically. Flags are stored as 1 or 0 and read as true only for 1;
// an absent key reads 0.

#include <string>
#include <vector>

class PrefsManager {
public:
    static inline const std::string SoundToggleStatusID = "SoundToggle";
    static inline const std::string HapticFeedbackToggleStatusID = "HapticToggle";
    static inline const std::string CoinCountID = "CoinCount";
    // Keys other parts of the game keep in the same store.
    static inline const std::string LanguageID = "Language";
    static inline const std::string TextsJsonID = "TextsJson";
    // One flag per hint of the first level, 1 once the hint has been shown.
    static inline const std::string HintTapToolID = "HintTapTool";
    static inline const std::string HintDragUpID = "HintDragUp";
    static inline const std::string HintFollowLineID = "HintFollowLine";
    static inline const std::string HintSmoothID = "HintSmooth";
    static inline const std::string HintPolishID = "HintPolish";
    static inline const std::string HintPaintID = "HintPaint";
    static const std::vector<std::string>& HintIDs();
    // The wood species the next log is turned from (a string: the species' ID).
    static inline const std::string WoodSpeciesID = "WoodSpecies";

    static bool GetSoundToggleStatus();
    static void SetSoundToggleStatus(bool enabled);
    static bool GetHapticFeedbackToggleStatus();
    static void SetHapticFeedbackToggleStatus(bool enabled);
    // Coins owned; callers add or subtract themselves.
    static int GetCoinCount();
    static void SetCoinCount(int coins);
    // A tool's bought flag, kept under the tool's ID itself.
    static bool GetToolUnlockStatus(const std::string& toolID);
    static void SetToolUnlockStatus(const std::string& toolID, bool unlocked);

    // Whether the hint under `hintID` has been shown; marking it keeps it
    // from showing again until the hints are cleared ("Show hints again").
    static bool GetHintShown(const std::string& hintID);
    static void SetHintShown(const std::string& hintID);
    static void ClearHintsShown();
    // The chosen wood species' ID; empty when none was ever chosen.
    static std::string GetWoodSpecies();
    static void SetWoodSpecies(const std::string& id);

    // Whether `key` is one of the fixed keys above, which a tool ID must not be.
    static bool IsFixedKey(const std::string& key);
};

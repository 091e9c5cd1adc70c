#include "scenes/HintsAgainButton.h"

#include "data/PrefsManager.h"

void HintsAgainButton::Button_ShowHintsAgain() {
    PrefsManager::ClearHintsShown();
    Refresh();
}

void HintsAgainButton::OnEnable() { Refresh(); }

// A hint shown while the popup is open (the stage behind it) counts at once.
void HintsAgainButton::Update() { Refresh(); }

void HintsAgainButton::Refresh() {
    if (!_Button) return;
    bool any = false;
    for (const std::string& id : PrefsManager::HintIDs()) any = any || PrefsManager::GetHintShown(id);
    _Button->interactable = any;
}

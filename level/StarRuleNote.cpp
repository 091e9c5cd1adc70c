#include "level/StarRuleNote.h"

#include "data/GameSettings.h"
#include "localization/Localization.h"

void StarRuleNote::OnEnable() {
    if (GameObject* caption = _Caption.Get()) caption->SetActive(false);
    Write();
}

void StarRuleNote::OnDisable() {
    // The caption may be gone already when the scene is torn down.
    if (GameObject* caption = _Caption.Get()) caption->SetActive(true);
}

void StarRuleNote::LateUpdate() {
    if (Localization::LanguageKey != shownLanguage_) Write();
}

void StarRuleNote::Write() {
    shownLanguage_ = Localization::LanguageKey;
    Localization::SetFormatted(_Label.Get(), kKey, std::to_string(GameSettings::StarPercentage[0]));
}

#include "level/StarRuleNote.h"

#include "data/GameSettings.h"
#include "localization/Localization.h"

void StarRuleNote::OnEnable() {
    if (_Caption) _Caption->SetActive(false);
    Write();
}

void StarRuleNote::OnDisable() {
    if (_Caption) _Caption->SetActive(true);
}

void StarRuleNote::LateUpdate() {
    if (Localization::LanguageKey != shownLanguage_) Write();
}

void StarRuleNote::Write() {
    shownLanguage_ = Localization::LanguageKey;
    Localization::SetFormatted(_Label, kKey, std::to_string(GameSettings::StarPercentage[0]));
}

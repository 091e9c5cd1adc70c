/*
 * Buttons need no messages from each other: a tap changes the shared language key, and LateUpdate
 * compares that with the button's own.
 */
#include "localization/LanguageButton.h"

#include "localization/Localization.h"

void LanguageButton::Button_OnLanguageClick() { Localization::SetLanguage(Language); }

bool LanguageButton::IsCurrent() const { return Localization::LanguageKey == Language; }

void LanguageButton::LateUpdate() {
    if (Image* plate = _Plate.Get()) plate->color = IsCurrent() ? _ChosenColor : _IdleColor;
}

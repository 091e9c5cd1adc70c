#pragma once
// A button that switches the game to its language when tapped, and shows
// its plate in the chosen colour while its language is the current one.

#include <string>

#include "platform/ui.h"

class LanguageButton : public Component {
public:
    // Scene data.
    std::string Language;       // the language key it selects
    Ref<Image> _Plate;          // coloured by whether its language is current
    Color _ChosenColor{1, 1, 1, 1};
    Color _IdleColor{1, 1, 1, 1};

    void Button_OnLanguageClick();
    bool IsCurrent() const;
    std::string TypeName() const override { return "LanguageButton"; }

protected:
    // After the frame's steps: the plate follows the current language.
    void LateUpdate() override;
};

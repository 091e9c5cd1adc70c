#pragma once
// The languages the game speaks: the text table's key, the device language
// that picks it at a first start, the language button's caption (in its own
// language) and the font its texts are drawn in.

#include <string>
#include <vector>

#include "platform/device.h"

struct GameLanguage {
    std::string id;
    SystemLanguage systemLanguage;
    std::string caption;
    std::string fontPath;  // relative to the asset folder
};

// In the order of the language buttons.
const std::vector<GameLanguage>& GameLanguages();

// The persistent language changer with the device-language table and the
// fonts of every language, and the developer's text collector beside it.
void AddLocalizationChanger();

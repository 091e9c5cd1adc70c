#include "scenes/GameLanguages.h"

#include "localization/LocalizationChanger.h"
#include "localization/TextExtractor.h"
#include "platform/scene.h"

namespace {
// Latin and Cyrillic texts; Japanese, Korean and Chinese have fonts cut to
// the characters their texts use (scripts/subset_cjk_font.py).
constexpr const char* kLatin = "fonts/DejaVuSans.ttf";
}  // namespace

const std::vector<GameLanguage>& GameLanguages() {
    static const std::vector<GameLanguage> languages{
        {"en", SystemLanguage::English, "English", kLatin},
        {"de", SystemLanguage::German, "Deutsch", kLatin},
        {"fr", SystemLanguage::French, "Français", kLatin},
        {"es", SystemLanguage::Spanish, "Español", kLatin},
        {"pt", SystemLanguage::Portuguese, "Português", kLatin},
        {"it", SystemLanguage::Italian, "Italiano", kLatin},
        {"ru", SystemLanguage::Russian, "Русский", kLatin},
        {"tr", SystemLanguage::Turkish, "Türkçe", kLatin},
        {"ja", SystemLanguage::Japanese, "日本語", "fonts/NotoSansCJK-ja.otf"},
        {"ko", SystemLanguage::Korean, "한국어", "fonts/NotoSansCJK-ko.otf"},
        {"zh", SystemLanguage::ChineseSimplified, "简体中文", "fonts/NotoSansCJK-zh.otf"},
    };
    return languages;
}

void AddLocalizationChanger() {
    auto* changer = GameObject::Create("LocalizationChanger")->AddComponent<LocalizationChanger>();
    for (const GameLanguage& language : GameLanguages()) {
        changer->_languageConversions.push_back({language.systemLanguage, language.id});
        changer->LanguageFonts.push_back({language.id, Font::Load(language.fontPath)});
    }
    // A device set to Chinese without a script is taken as Simplified.
    changer->_languageConversions.push_back({SystemLanguage::Chinese, "zh"});
    // The developer's text collector: I writes the screen's texts to the log.
    changer->gameObject()->AddComponent<TextExtractor>();
}

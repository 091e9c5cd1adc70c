#pragma once
// Chooses the starting language (the stored choice, else the device's, else
// "en") and supplies the font each language needs. Persistent: it is built
// with the persistent objects and lives for the run.

#include <memory>
#include <string>
#include <vector>

#include "framework/PersistentSingleton.h"
#include "platform/device.h"
#include "platform/ui.h"

// A device language and the text table's language key that stands for it.
// On Android the key is also compared with the device's language code.
struct LanguageConversion {
    SystemLanguage systemLanguage = SystemLanguage::Unknown;
    std::string ID;
};

// The font for the texts of one language key.
struct LanguageFont {
    std::string ID;
    std::shared_ptr<Font> _LanguageFont;
};

class LocalizationChanger : public PersistentSingleton<LocalizationChanger> {
public:
    // Scene data, searched in order.
    std::vector<LanguageConversion> _languageConversions;
    std::vector<LanguageFont> LanguageFonts;

    // The font of the first entry for `id`; none when the language has none.
    std::shared_ptr<Font> GetFont(const std::string& id) const;

    std::string TypeName() const override { return "LocalizationChanger"; }

protected:
    // Created with its scene: schedules the choice of language one frame on,
    // after the start-up pass has removed any duplicate.
    void Awake() override;

private:
    void Init();
    const LanguageConversion* FindByCode(const std::string& code) const;
    const LanguageConversion* FindBySystemLanguage(SystemLanguage language) const;
};

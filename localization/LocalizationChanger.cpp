/*
 * Settles the starting language, beginning one frame after Awake, and looks up fonts by language
 * key. Init takes a stored key first. Without one it matches the device's language against the
 * scene's conversion list, by enum value when the system reports a language and by the Java locale
 * code when it reports Unknown, and falls back to "en". Each path ends in
 * Localization::SetLanguage, which also stores the key, so a later start finds it stored.
 */
#include "localization/LocalizationChanger.h"

#include "localization/Localization.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace {

// These names serve the log line in Init; the matching there uses the enum value itself.
const char* SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Arabic: return "Arabic";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::Czech: return "Czech";
        case SystemLanguage::Danish: return "Danish";
        case SystemLanguage::Dutch: return "Dutch";
        case SystemLanguage::English: return "English";
        case SystemLanguage::Finnish: return "Finnish";
        case SystemLanguage::French: return "French";
        case SystemLanguage::German: return "German";
        case SystemLanguage::Greek: return "Greek";
        case SystemLanguage::Hebrew: return "Hebrew";
        case SystemLanguage::Hungarian: return "Hungarian";
        case SystemLanguage::Indonesian: return "Indonesian";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Norwegian: return "Norwegian";
        case SystemLanguage::Polish: return "Polish";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Romanian: return "Romanian";
        case SystemLanguage::Russian: return "Russian";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Swedish: return "Swedish";
        case SystemLanguage::Thai: return "Thai";
        case SystemLanguage::Turkish: return "Turkish";
        case SystemLanguage::Ukrainian: return "Ukrainian";
        case SystemLanguage::Vietnamese: return "Vietnamese";
        case SystemLanguage::Unknown: return "Unknown";
    }
    return "Unknown";
}

// The device's language code through the Java bridge; empty where there is
// no bridge (any platform but Android) or it answers nothing.
std::string JavaLanguageCode() {
    if (Application::platform() != RuntimePlatform::Android) return "";
    // Java's getLanguage gives the bare language code without a region, "pt" for a Brazilian
    // locale for example, so an entry's ID has to be that bare code to match.
    AndroidJavaObject locale = AndroidJavaClass("java.util.Locale").CallStatic<AndroidJavaObject>("getDefault");
    if (locale.isNull()) return "";
    return locale.Call<std::string>("getLanguage");
}

}  // namespace

// The first entry with the ID ends the search even when its font is null. LocalizationComponent
// answers a null font by using the label's original one.
std::shared_ptr<Font> LocalizationChanger::GetFont(const std::string& id) const {
    for (const LanguageFont& entry : LanguageFonts)
        if (entry.ID == id) return entry._LanguageFont;
    return nullptr;
}

void LocalizationChanger::Awake() {
    PersonalUtility::DelayByFrames([this] { Init(); }, 1, this);
}

void LocalizationChanger::Init() {
    // A stored key is taken as it is, without being looked up in _languageConversions.
    const std::string stored = PlayerPrefs::GetString("Language");
    if (!stored.empty()) {
        Localization::SetLanguage(stored);
        return;
    }
    const LanguageConversion* entry = nullptr;
    std::string said;
    const SystemLanguage system = Application::systemLanguage();
    if (system == SystemLanguage::Unknown) {
        said = JavaLanguageCode();
        // An empty code skips the search, so an entry whose ID was left empty cannot be picked by
        // it.
        if (!said.empty()) entry = FindByCode(said);
    } else {
        said = SystemLanguageName(system);
        entry = FindBySystemLanguage(system);
    }
    Debug::Log("Language: " + said);
    if (entry) {
        // The ID is copied because entry points into _languageConversions; the delayed step must
        // not depend on that vector staying unchanged.
        const std::string id = entry->ID;
        // This delay comes on top of the one in Awake, so a matched device language is set two
        // frames after Awake, while a stored key or "en" is set after one.
        PersonalUtility::DelayByFrames([id] { Localization::SetLanguage(id); }, 1, this);
    } else {
        Localization::SetLanguage("en");
    }
}

// The comparison is exact and case-sensitive. The returned pointer refers to an element of the
// vector, so it is valid only until the vector changes.
const LanguageConversion* LocalizationChanger::FindByCode(const std::string& code) const {
    for (const LanguageConversion& entry : _languageConversions)
        if (entry.ID == code) return &entry;
    return nullptr;
}

// Init calls this only for a known language, so an entry left at its default of Unknown is never
// matched here.
const LanguageConversion* LocalizationChanger::FindBySystemLanguage(SystemLanguage language) const {
    for (const LanguageConversion& entry : _languageConversions)
        if (entry.systemLanguage == language) return &entry;
    return nullptr;
}

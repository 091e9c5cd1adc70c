/*
 * Answers questions about the device, such as platform, language, pause and vibration, from one
 * state shared by the whole process, which the Device setters fill in. The language comes from the
 * preferred locales first, then from the environment, and ends at English. The Java classes at the
 * end imitate a small part of the Android bridge: they know java.util.Locale, built from that same
 * language, and answer other calls with a warning and an empty result.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/device.h"
#include "platform/log.h"

namespace {

struct DeviceState {
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::vector<std::string> locales;
    long long vibrations = 0;
    std::function<void()> vibrationOutput;
    Event<bool> pauseChanged;
    bool paused = false;
};

// Built on first use, so code that runs during static initialisation can call it too.
DeviceState& State() {
    static DeviceState state;
    return state;
}

// "de_DE.UTF-8" -> "de"; "C" and "POSIX" say nothing about a language.
std::string CodeOf(std::string locale) {
    // Without a separator the search gives npos and substr keeps the whole string, so "de" stays
    // "de".
    std::size_t end = locale.find_first_of("_-.@");
    std::string code = locale.substr(0, end);
    // The character is taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    if (code == "c" || code == "posix" || code.size() < 2 || code.size() > 3) return "";
    return code;
}

}  // namespace

namespace Application {
RuntimePlatform platform() { return State().platform; }
SystemLanguage systemLanguage() { return Device::LanguageFromCode(Device::LanguageCode()); }
Event<bool>& PauseChanged() { return State().pauseChanged; }
bool isPaused() { return State().paused; }
void RaisePause(bool paused) {
    // Listeners hear changes only; repeating the current state is silent. The new state is stored
    // before the event goes out, so a listener that asks isPaused() gets the new answer.
    if (State().paused == paused) return;
    State().paused = paused;
    State().pauseChanged.Invoke(paused);
}
}  // namespace Application

namespace Handheld {
void Vibrate() {
    // The count goes up even when no output is set, so calls can be counted without a device that
    // vibrates.
    ++State().vibrations;
    if (State().vibrationOutput) State().vibrationOutput();
}
}  // namespace Handheld

namespace Device {

long long VibrationCount() { return State().vibrations; }
void ResetVibrationCount() { State().vibrations = 0; }
void SetVibrationOutput(std::function<void()> output) { State().vibrationOutput = std::move(output); }
void SetRuntimePlatform(RuntimePlatform platform) { State().platform = platform; }
void SetPreferredLocales(std::vector<std::string> locales) { State().locales = std::move(locales); }

// Locales that name no language are passed over: with "C" and "fr_FR" preferred, the result is
// "fr". If none helps, the first variable that is set and not empty decides, so LC_ALL=C gives
// "en" even when LANG is de_DE.
std::string LanguageCode() {
    for (const std::string& l : State().locales)
        if (std::string code = CodeOf(l); !code.empty()) return code;
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* v = std::getenv(var); v && *v) {
            std::string code = CodeOf(v);
            if (!code.empty()) return code;
            break;  // set but neutral ("C"): the first set variable decides
        }
    return "en";
}

SystemLanguage LanguageFromCode(const std::string& code) {
    // Hebrew and Indonesian appear under their older codes "iw" and "in" too. The region is cut
    // off before the lookup, so every "zh" locale counts as Simplified Chinese, and a three-letter
    // code such as "deu" finds no entry and gives Unknown.
    static const std::map<std::string, SystemLanguage> table{
        {"ar", SystemLanguage::Arabic},     {"zh", SystemLanguage::ChineseSimplified},
        {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},      {"en", SystemLanguage::English},
        {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},     {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},  {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"nb", SystemLanguage::Norwegian},  {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},   {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},  {"vi", SystemLanguage::Vietnamese},
    };
    auto it = table.find(code);
    return it == table.end() ? SystemLanguage::Unknown : it->second;
}

}  // namespace Device

std::string AndroidJavaObject::CallString(const std::string& method) const {
    // The value looks like "de_DE" or just "de". Without an underscore the language is the whole
    // value and the country is empty. Methods not listed here fall through to the warning.
    if (className_ == "java.util.Locale") {
        std::string language = value_.substr(0, value_.find('_'));
        std::size_t sep = value_.find('_');
        if (method == "getLanguage") return language;
        if (method == "getCountry") return sep == std::string::npos ? "" : value_.substr(sep + 1);
        if (method == "toString") return value_;
    }
    Debug::LogWarning("Java bridge: " + className_ + "." + method + "() is not available here");
    return "";
}

AndroidJavaObject AndroidJavaObject::CallObject(const std::string& method) const {
    Debug::LogWarning("Java bridge: " + className_ + "." + method + "() is not available here");
    return {};
}

std::string AndroidJavaClass::CallStaticString(const std::string& method) const {
    Debug::LogWarning("Java bridge: static " + className_ + "." + method + "() is not available here");
    return "";
}

AndroidJavaObject AndroidJavaClass::CallStaticObject(const std::string& method) const {
    if (className_ == "java.util.Locale" && method == "getDefault") {
        // The process locale as Java spells it: "de_DE", or just "de".
        std::string code = Device::LanguageCode();
        // The country stays empty unless the environment names the same language as the code. A
        // preferred "fr" with LANG=de_DE therefore gives "fr", not "fr_DE".
        std::string country;
        for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
            if (const char* v = std::getenv(var); v && *v) {
                std::string s = v;
                // For "de_DE.UTF-8" the underscore is at 2 and the dot at 5, so two characters
                // from 3 on are taken: "DE". With no dot or @ the length is huge and substr stops
                // at the end of the string.
                std::size_t us = s.find('_');
                if (us != std::string::npos && s.substr(0, us) == code)
                    country = s.substr(us + 1, s.find_first_of(".@", us) - us - 1);
                // As in LanguageCode, the first variable that is set decides, even if it gives no
                // country.
                break;
            }
        return AndroidJavaObject("java.util.Locale", country.empty() ? code : code + "_" + country);
    }
    Debug::LogWarning("Java bridge: static " + className_ + "." + method + "() is not available here");
    return {};
}

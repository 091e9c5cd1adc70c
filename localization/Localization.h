#pragma once
// The text table and the current language. The table is the app text
// resource "localization" (assets/localization.json), loaded on first use and
// kept for the run. A missing or broken table is logged once and taken as
// empty: every lookup then answers nothing and labels keep their texts.
//
// The table half (LoadLocalizationData, GetText, LanguageKey) is inline so
// that controls below this folder (the settings' "ON"/"OFF" label) can look a
// text up without linking the labels' half; SetLanguage and DynamicKey, which
// refresh the labels, live in Localization.cpp.

#include <optional>
#include <string>

#include "localization/LocalizationData.h"
#include "platform/log.h"
#include "platform/storage.h"

class Text;

class Localization {
public:
    Localization() = delete;

    // The smallest size a localised label shrinks to, unless its own size is smaller.
    static constexpr int kMinimumFontSize = 10;

    // The current language key; empty until set, "en" once the table loads.
    static inline std::string LanguageKey;

    // (Re)loads the table, replacing any earlier one.
    static void LoadLocalizationData() {
        Result<std::string> text = Storage::LoadTextResource("localization");
        Result<LocalizationData> parsed = text ? LocalizationData::Parse(text.value())
                                               : Result<LocalizationData>::Fail(text.error());
        if (parsed) {
            _localizationData = std::move(parsed).value();
        } else {
            _localizationData = LocalizationData{};
            if (!reportedProblem_) {
                reportedProblem_ = true;
                Debug::LogError("The text table \"localization\" " + parsed.error() +
                                "; labels keep their own texts");
            }
        }
        if (LanguageKey.empty()) LanguageKey = "en";
    }

    // The text of `key` in the current language; none when the language or
    // the key is missing (there is no fallback to another language).
    static std::optional<std::string> GetText(const std::string& key) {
        if (!_localizationData) LoadLocalizationData();
        auto language = _localizationData->TextDictionary.find(LanguageKey);
        if (language == _localizationData->TextDictionary.end()) return std::nullopt;
        auto text = language->second.find(key);
        if (text == language->second.end()) return std::nullopt;
        return text->second;
    }

    // Makes `key` current (unchecked against the table), stores it under
    // "Language" and refreshes every localised label.
    static void SetLanguage(const std::string& key);
    // Gives the label's LocalizationComponent the key `key` and refreshes it.
    static void DynamicKey(Text* textObject, const std::string& key);
    // Writes a text built from a number into a label that carries no
    // LocalizationComponent: the key's text ("Level {0}") in the current
    // language, else the key itself, with "{0}" replaced by `value`, in the
    // language's font when the table has the key.
    static void SetFormatted(Text* label, const std::string& key, const std::string& value);

    // Tests: forget the table, the language and the logged problem.
    static void ResetForTests() {
        _localizationData.reset();
        LanguageKey.clear();
        reportedProblem_ = false;
    }

private:
    static inline std::optional<LocalizationData> _localizationData;
    static inline bool reportedProblem_ = false;
};

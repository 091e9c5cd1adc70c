#pragma once
// The parsed text table: per language key ("en", "ja", ...) the texts by key.

#include <map>
#include <string>

#include "platform/json.h"
#include "platform/result.h"

struct LocalizationData {
    std::map<std::string, std::map<std::string, std::string>> TextDictionary;

    // Reads {"TextDictionary": {"en": {"ON": "ON", ...}, ...}}. Anything else
    // (not JSON, no "TextDictionary" object, a language that is not an object,
    // a text that is not a string) fails with a message that says where.
    static Result<LocalizationData> Parse(const std::string& text) {
        Result<OrderedJson> parsed = ParseJson(text);
        if (!parsed) return Result<LocalizationData>::Fail("does not parse (" + parsed.error() + ")");
        const OrderedJson& document = parsed.value();
        if (!document.is_object() || !document.contains("TextDictionary") || !document["TextDictionary"].is_object())
            return Result<LocalizationData>::Fail("has no \"TextDictionary\" object");
        LocalizationData data;
        for (const auto& [language, texts] : document["TextDictionary"].items()) {
            if (!texts.is_object())
                return Result<LocalizationData>::Fail("language \"" + language + "\" is not an object");
            auto& table = data.TextDictionary[language];
            for (const auto& [key, value] : texts.items()) {
                if (!value.is_string())
                    return Result<LocalizationData>::Fail("text \"" + key + "\" of \"" + language +
                                                          "\" is not a string");
                table[key] = value.get<std::string>();
            }
        }
        return Result<LocalizationData>::Ok(std::move(data));
    }
};

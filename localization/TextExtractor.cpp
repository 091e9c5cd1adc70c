#include "localization/TextExtractor.h"

#include <regex>

#include "framework/PersonalUtility.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "platform/ui.h"

namespace {
const char* kTextsJson = "TextsJson";
}  // namespace

void TextExtractor::Update() {
    if (Input::GetKeyDown(KeyCode::I)) Extract();
}

void TextExtractor::Extract() {
    _textDictionary.clear();
    if (PlayerPrefs::HasKey(kTextsJson)) {
        // A stored value that is not an object of strings is started over, and said so.
        Result<OrderedJson> stored = ParseJson(PlayerPrefs::GetString(kTextsJson));
        if (stored && stored.value().is_object()) {
            // Entries that are not strings are dropped here and so disappear from the stored
            // object at the write below.
            for (const auto& [key, value] : stored.value().items())
                if (value.is_string()) _textDictionary[key] = value.get<std::string>();
        } else {
            Debug::LogWarning("TextsJson is not a JSON object of texts; starting a new one");
        }
    }
    static const std::regex letter("[a-zA-Z]");
    for (Text* label : PersonalUtility::FindComponentsInScene<Text>()) {
        const std::string& text = label->text();
        // A text needs at least one ASCII letter: "Level 3" is taken, "120" is not. A key already
        // present keeps its stored value, even one that differs from the key.
        if (std::regex_search(text, letter) && !_textDictionary.count(text)) _textDictionary[text] = text;
    }
    Json object = Json::object();
    for (const auto& [key, value] : _textDictionary) object[key] = value;
    // Invalid UTF-8 in a label becomes the replacement character; the default handler would throw.
    // The indent of -1 keeps the output on one line.
    const std::string json = object.dump(-1, ' ', false, Json::error_handler_t::replace);
    PlayerPrefs::SetString(kTextsJson, json);
    Debug::Log(json);
}

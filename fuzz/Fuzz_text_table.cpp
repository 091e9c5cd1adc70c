// The text table (assets/localization.json): parsed, written back as the
// same document, and read again to the same texts.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "localization/LocalizationData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = QuietLog();
    (void)quiet;
    auto table = LocalizationData::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!table) return 0;
    OrderedJson languages = OrderedJson::object();
    for (const auto& [language, texts] : table.value().TextDictionary) languages[language] = texts;
    OrderedJson document = {{"TextDictionary", languages}};
    auto again = LocalizationData::Parse(document.dump(-1, ' ', false, OrderedJson::error_handler_t::replace));
    if (!again) __builtin_trap();
    // Texts that are not valid UTF-8 are written with replacement characters,
    // so only the shape of the table has to come back.
    if (again.value().TextDictionary.size() != table.value().TextDictionary.size()) __builtin_trap();
    for (const auto& [language, texts] : table.value().TextDictionary) {
        auto it = again.value().TextDictionary.find(language);
        if (it != again.value().TextDictionary.end() && it->second.size() != texts.size()) __builtin_trap();
    }
    return 0;
}

// The shipped text table against the languages the game offers and their
// fonts: every language has every text, and its font draws every character.

#include <gtest/gtest.h>

#include <set>

#include "localization/LocalizationData.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "scenes/GameLanguages.h"

namespace {

// Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value. A
// failed load or parse is therefore recorded and the caller still goes on, with an empty table if
// parsing failed.
LocalizationData ShippedTable() {
    Result<std::string> text = Storage::LoadTextResource("localization");
    EXPECT_TRUE(text) << text.error();
    Result<LocalizationData> table = LocalizationData::Parse(text ? text.value() : "");
    EXPECT_TRUE(table) << table.error();
    return table ? table.value() : LocalizationData{};
}

// Drops the texts so that two languages can be compared by their keys alone.
std::set<std::string> Keys(const std::map<std::string, std::string>& texts) {
    std::set<std::string> keys;
    for (const auto& [key, text] : texts) keys.insert(key);
    return keys;
}

// Matches whole ids only: an id with a region, such as "zh-TW", would be passed over by the font
// cut test below.
bool IsCjk(const std::string& id) { return id == "ja" || id == "ko" || id == "zh"; }

TEST(TextTable, HasEveryLanguageOfTheGameWithTheSameKeysAndNoEmptyText) {
    const LocalizationData table = ShippedTable();
    // Stops here when English is absent, since at() on the next line would throw.
    ASSERT_TRUE(table.TextDictionary.count("en"));
    const std::set<std::string> english = Keys(table.TextDictionary.at("en"));
    EXPECT_TRUE(english.count("ON") && english.count("OFF"));
    // Collects the ids for the reverse check at the end: the loop proves that each offered
    // language is in the table, the last line that the table holds no other.
    std::set<std::string> offered;
    for (const GameLanguage& language : GameLanguages()) {
        offered.insert(language.id);
        auto texts = table.TextDictionary.find(language.id);
        ASSERT_NE(texts, table.TextDictionary.end()) << language.id;
        // Comparing for equality catches a key that only this language has as well as one it
        // lacks.
        EXPECT_EQ(Keys(texts->second), english) << language.id;
        for (const auto& [key, text] : texts->second) EXPECT_FALSE(text.empty()) << language.id << " " << key;
    }
    for (const auto& [id, texts] : table.TextDictionary) EXPECT_TRUE(offered.count(id)) << "unoffered " << id;
}

TEST(TextTable, EachLanguagesFontDrawsEveryCharacterOfItsTextsAndCaption) {
    const LocalizationData table = ShippedTable();
    for (const GameLanguage& language : GameLanguages()) {
        std::shared_ptr<Font> font = Font::Load(language.fontPath);
        ASSERT_FALSE(font->path().empty()) << language.fontPath << " does not load";
        // Works on code points, not bytes: "é" is two bytes in UTF-8 but needs one glyph, U+00E9.
        // EXPECT lets one run list each missing character instead of stopping at the first.
        auto check = [&](const std::string& text, const std::string& what) {
            for (char32_t c : DecodeUtf8(text))
                EXPECT_TRUE(font->HasGlyph(c))
                    << language.fontPath << " lacks U+" << std::hex << static_cast<unsigned>(c) << " of " << what;
        };
        check(language.caption, "the caption");
        for (const auto& [key, text] : table.TextDictionary.at(language.id)) check(text, language.id + " " + key);
    }
}

// The cut fonts list the characters they were cut for; a table whose texts
// need others means scripts/subset_cjk_font.py was not run after the change.
TEST(TextTable, TheCjkFontsWereCutForTheTablesCurrentTexts) {
    const LocalizationData table = ShippedTable();
    Result<std::string> text = Storage::ReadAllText(Storage::AssetPath("fonts/cjk-subset.json"));
    ASSERT_TRUE(text) << text.error();
    Result<OrderedJson> record = ParseJson(text.value());
    ASSERT_TRUE(record && record.value().is_object());
    for (const GameLanguage& language : GameLanguages()) {
        if (!IsCjk(language.id)) continue;
        std::set<char32_t> wanted;
        // The printable ASCII characters, 0x20 to 0x7E, are wanted even if no text uses them.
        for (char32_t c = 0x20; c < 0x7F; ++c) wanted.insert(c);
        for (char32_t c : DecodeUtf8(language.caption)) wanted.insert(c);
        for (const auto& [key, t] : table.TextDictionary.at(language.id))
            for (char32_t c : DecodeUtf8(t)) wanted.insert(c);
        ASSERT_TRUE(record.value().contains(language.id)) << language.id;
        const std::u32string cut = DecodeUtf8(record.value()[language.id].get<std::string>());
        // Sets ignore order and repeats in the record. Equality also fails on a character that was
        // cut but is no longer used, so removing a text calls for a new cut as well.
        EXPECT_EQ(std::set<char32_t>(cut.begin(), cut.end()), wanted)
            << language.id << ": run scripts/subset_cjk_font.py (after scripts/bootstrap fonts)";
    }
}

}  // namespace

// The text table, the localised labels and the language switch.

#include <gtest/gtest.h>

#include "platform/log.h"
#include "tests/localization/LocalizationFixture.h"

namespace {

// "en" and "ja" know "Play"; only "en" knows "Shop"; "ru" has no texts.
const char* kSmallTable = R"({"TextDictionary": {
    "en": {"Play": "Play", "Shop": "Shop", "Greeting": "Hello"},
    "ja": {"Play": "プレイ", "Empty": ""},
    "ru": {}}})";

using Localization_ = LocalizationFixture;

TEST_F(Localization_, GetTextBeforeAnyLanguageLoadsTheTableAndAnswersInEnglish) {
    EXPECT_EQ(Localization::GetText("ON"), "ON");
    EXPECT_EQ(Localization::LanguageKey, "en");
}

TEST_F(Localization_, GetTextAnswersOnlyFromTheCurrentLanguage) {
    UseTable(kSmallTable);
    struct Case {
        const char* language;
        const char* key;
        std::optional<std::string> expected;
    };
    for (const Case& c : {Case{"en", "Play", "Play"}, Case{"ja", "Play", "プレイ"}, Case{"ja", "Shop", std::nullopt},
                          Case{"ru", "Play", std::nullopt}, Case{"xx", "Play", std::nullopt},
                          Case{"en", "Missing", std::nullopt}}) {
        Localization::LanguageKey = c.language;
        EXPECT_EQ(Localization::GetText(c.key), c.expected) << c.language << " " << c.key;
    }
}

TEST_F(Localization_, AMissingOrBrokenTableIsLoggedOnceAndAnswersNothing) {
    for (const char* table : {"", "{not json", R"({"Texts": {}})", R"({"TextDictionary": {"en": {"ON": 1}}})"}) {
        UseTable(table);
        int errors = 0;
        const int token = Debug::LogMessageReceived().Subscribe(
            [&](const std::string&, const std::string&, LogType type) { errors += type == LogType::Error; });
        EXPECT_EQ(Localization::GetText("ON"), std::nullopt) << table;
        Localization::LoadLocalizationData();
        EXPECT_EQ(Localization::GetText("OFF"), std::nullopt) << table;
        Debug::LogMessageReceived().Unsubscribe(token);
        EXPECT_EQ(errors, 1) << table;
        EXPECT_EQ(Localization::LanguageKey, "en");
    }
}

TEST_F(Localization_, ALabelTakesTheTextAndTheFontOfTheLanguage) {
    UseTable(kSmallTable);
    Text* label = nullptr;
    Boot(true, [&](Transform*) { label = AddLabel("Label", "Play"); });
    app.StepFrames(3);  // the changer's Init: no stored language, a Linux device in English -> "en"
    Localization::SetLanguage("ja");
    EXPECT_EQ(label->text(), "プレイ");
    EXPECT_EQ(label->font, jaFont);
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "ja");
    Localization::SetLanguage("en");
    EXPECT_EQ(label->text(), "Play");
    EXPECT_EQ(label->font, latinFont);  // "en" has no font of its own: the authored one
}

// A label keeps what it shows when its key has no text in the new language,
// and with it the font that can draw that text.
TEST_F(Localization_, AMissingKeyKeepsTheTextShownAndItsFont) {
    UseTable(kSmallTable);
    Text* shop = nullptr;
    Text* play = nullptr;
    Text* empty = nullptr;
    Boot(true, [&](Transform*) {
        shop = AddLabel("Shop", "Shop");
        play = AddLabel("Play", "Play");
        empty = AddLabel("Empty", "Empty");
    });
    app.StepFrames(3);
    Localization::SetLanguage("ja");
    EXPECT_EQ(shop->text(), "Shop");
    EXPECT_EQ(shop->font, latinFont);
    EXPECT_EQ(empty->text(), "Empty");  // an empty text counts as none
    EXPECT_EQ(empty->font, latinFont);
    // "ru" lacks every key: each label goes on showing the language shown before.
    Localization::SetLanguage("ru");
    EXPECT_EQ(play->text(), "プレイ");
    EXPECT_EQ(play->font, jaFont);
    EXPECT_EQ(shop->text(), "Shop");
    EXPECT_EQ(shop->font, latinFont);
    // A key unknown to the table is stored and used all the same.
    Localization::SetLanguage("xx");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "xx");
    EXPECT_EQ(play->text(), "プレイ");
}

TEST_F(Localization_, ACustomKeyLabelShowsItsTextUntilTheKeyIsFound) {
    UseTable(kSmallTable);
    Text* label = nullptr;
    Boot(true, [&](Transform*) { label = AddLabel("Label", "Welcome!", 40, true, "Greeting"); });
    app.StepFrames(3);
    EXPECT_EQ(label->text(), "Hello");
    Localization::SetLanguage("ja");
    EXPECT_EQ(label->text(), "Hello");
    EXPECT_EQ(label->gameObject()->GetComponent<LocalizationComponent>()->Key, "Greeting");

    Localization::ResetForTests();
    UseTable(kSmallTable);
    Localization::LanguageKey = "ja";
    Text* other = AddLabel("Other", "Welcome!", 40, true, "Greeting");
    app.StepFrames(1);
    EXPECT_EQ(other->text(), "Welcome!");
}

TEST_F(Localization_, BestFitRunsBetweenTheSmallerOfTenAndTheAuthoredSizeAndTheAuthoredSize) {
    UseTable(kSmallTable);
    struct Case {
        int authored, min, max;
    };
    const Case cases[] = {{40, 10, 40}, {10, 10, 10}, {8, 8, 8}, {0, 0, 0}};
    std::vector<Text*> labels;
    Boot(true, [&](Transform*) {
        for (const Case& c : cases) labels.push_back(AddLabel("L" + std::to_string(c.authored), "Play", c.authored));
    });
    app.StepFrames(3);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->fontSize = 99;  // a size set later is not the authored one
        Localization::SetLanguage("ja");
        EXPECT_TRUE(labels[i]->resizeTextForBestFit);
        EXPECT_EQ(labels[i]->resizeTextMinSize, cases[i].min) << cases[i].authored;
        EXPECT_EQ(labels[i]->resizeTextMaxSize, cases[i].max) << cases[i].authored;
        EXPECT_LE(labels[i]->resizeTextMinSize, labels[i]->resizeTextMaxSize);
    }
}

TEST_F(Localization_, AKeyChangedBeforeTheFirstRefreshIsUndoneByIt) {
    UseTable(kSmallTable);
    Boot(true, [&](Transform*) {});
    app.StepFrames(3);
    GameObject* go = UI::CreateUIObject("Late", canvas);
    go->SetActive(false);
    Text* label = go->AddComponent<Text>();
    label->SetText("Play");
    auto* component = go->AddComponent<LocalizationComponent>();
    component->ChangeKey("Shop");
    EXPECT_FALSE(component->originalTextSaved());
    label->gameObject()->SetActive(true);
    EXPECT_EQ(component->Key, "Play");
    // After the first refresh DynamicKey sticks, and refreshes at once.
    Localization::DynamicKey(label, "Shop");
    EXPECT_EQ(label->text(), "Shop");
    EXPECT_EQ(component->Key, "Shop");
    Localization::DynamicKey(nullptr, "Shop");  // nothing happens
}

TEST_F(Localization_, ALabelShownBeforeTheChangerIsBoundRefreshesOneFrameLater) {
    UseTable(kSmallTable);
    Localization::LanguageKey = "ja";
    Text* label = nullptr;
    Boot(false, [&](Transform*) { label = AddLabel("Label", "Play"); });
    EXPECT_EQ(label->text(), "Play");
    app.StepFrames(1);
    EXPECT_EQ(label->text(), "プレイ");
    EXPECT_EQ(label->font, latinFont);  // no changer: the authored font
}

// Switching the language switches the scene's fitters and the persistent
// layout groups off for a frame; only those it switched off come back on,
// and one destroyed in between is skipped.
TEST_F(Localization_, TheLayoutStepSwitchesBackOnlyWhatItSwitchedOff) {
    UseTable(kSmallTable);
    ContentSizeFitter* on = nullptr;
    ContentSizeFitter* authoredOff = nullptr;
    ContentSizeFitter* doomed = nullptr;
    Boot(true, [&](Transform* canvas) {
        on = UI::CreateUIObject("On", canvas)->AddComponent<ContentSizeFitter>();
        authoredOff = UI::CreateUIObject("Off", canvas)->AddComponent<ContentSizeFitter>();
        authoredOff->SetEnabled(false);
        doomed = UI::CreateUIObject("Doomed", canvas)->AddComponent<ContentSizeFitter>();
    });
    app.StepFrames(3);
    Localization::SetLanguage("ja");
    EXPECT_FALSE(on->enabled());
    EXPECT_FALSE(doomed->enabled());
    Object::Destroy(doomed->gameObject());
    app.StepFrames(1);
    EXPECT_TRUE(on->enabled());
    EXPECT_FALSE(authoredOff->enabled());
}

// Code that writes a table key into a localised label has it shown in the
// current language before the frame is drawn; any other text it writes
// stays as written, also through later language switches.
TEST_F(Localization_, ATextWrittenByCodeBecomesTheLabelsKey) {
    UseTable(kSmallTable);
    Text* label = nullptr;
    Boot(true, [&](Transform*) { label = AddLabel("Label", "Shop"); });
    app.StepFrames(3);
    Localization::SetLanguage("ja");
    label->SetText("Play");
    app.StepFrames(1);
    EXPECT_EQ(label->text(), "プレイ");
    EXPECT_EQ(label->font, jaFont);
    label->SetText("Level 3");
    app.StepFrames(1);
    Localization::SetLanguage("en");
    EXPECT_EQ(label->text(), "Level 3");
    EXPECT_EQ(label->gameObject()->GetComponent<LocalizationComponent>()->Key, "Level 3");
}

// A hidden popup's empty line is refreshed by a language switch; the
// message that code writes into it just before the popup is shown is taken
// as the key when the popup comes up, and shown in the language.
TEST_F(Localization_, ATextWrittenIntoAHiddenLabelIsShownInTheLanguageWhenItAppears) {
    UseTable(kSmallTable);
    Text* label = nullptr;
    Boot(true, [&](Transform*) { label = AddLabel("Message", ""); });
    app.StepFrames(3);
    label->gameObject()->SetActive(false);
    Localization::SetLanguage("ja");
    label->SetText("Play");
    label->gameObject()->SetActive(true);
    EXPECT_EQ(label->text(), "プレイ");
    EXPECT_EQ(label->font, jaFont);
}

TEST_F(Localization_, AFormattedTextTakesTheLanguagesWordsAndFontOrTheKeyAsItIs) {
    UseTable(R"({"TextDictionary": {"en": {"Level {0}": "Level {0}"}, "ja": {"Level {0}": "レベル{0}"}}})");
    Boot(true, [&](Transform*) {});
    app.StepFrames(3);
    Text* label = UI::CreateUIObject("Title", canvas)->AddComponent<Text>();
    label->fontSize = 72;
    Localization::SetLanguage("ja");
    Localization::SetFormatted(label, "Level {0}", "3");
    EXPECT_EQ(label->text(), "レベル3");
    EXPECT_EQ(label->font, jaFont);
    EXPECT_TRUE(label->resizeTextForBestFit);
    EXPECT_EQ(label->resizeTextMaxSize, 72);
    EXPECT_EQ(label->resizeTextMinSize, 10);
    Localization::SetFormatted(label, "Match {0}%", "50");
    EXPECT_EQ(label->text(), "Match 50%");
    EXPECT_EQ(label->font, jaFont) << "a text the table lacks leaves the font as it was";
}

}  // namespace

// Pressing I collects the scene's label texts that hold a Latin letter into
// the stored "TextsJson" object, adding to what earlier runs collected.

#include <gtest/gtest.h>

#include "localization/TextExtractor.h"
#include "tests/localization/LocalizationFixture.h"

namespace {

using TextExtractorTest = LocalizationFixture;

// Of the nine labels, "123", "50%" and the empty one hold no letter, and "日本語" and "Игра" hold
// letters that are not Latin, so all five are left out. "Play" occurs twice and "Old" is both
// stored and shown, yet each may end up as a single entry.
TEST_F(TextExtractorTest, CollectsTextsWithALatinLetterOnceAndKeepsEarlierOnes) {
    PlayerPrefs::SetString("TextsJson", R"({"Old": "Old"})");
    TextExtractor* extractor = nullptr;
    Boot(false, [&](Transform* canvas) {
        extractor = GameObject::Create("Extractor")->AddComponent<TextExtractor>();
        for (const char* text : {"Play", "123", "50%", "日本語", "", "Play", "Level 3", "Игра", "Old"}) {
            Text* label = UI::CreateUIObject("Label", canvas)->AddComponent<Text>();
            label->SetText(text);
        }
        // An inactive label has to be collected too, so the search may not stop at objects that
        // are active in the scene.
        GameObject* hidden = UI::CreateUIObject("Hidden", canvas);
        hidden->AddComponent<Text>()->SetText("Hidden");
        hidden->SetActive(false);
    });
    app.StepFrames(1);
    EXPECT_EQ(PlayerPrefs::GetString("TextsJson"), R"({"Old": "Old"})") << "nothing before I is pressed";
    app.PressKey(KeyCode::I);
    app.StepFrames(1);
    const std::map<std::string, std::string> expected{
        {"Old", "Old"}, {"Play", "Play"}, {"Level 3", "Level 3"}, {"Hidden", "Hidden"}};
    EXPECT_EQ(extractor->textDictionary(), expected);
    // The stored text is parsed again because the dictionary in memory could be right while the
    // saved copy is not.
    Result<OrderedJson> stored = ParseJson(PlayerPrefs::GetString("TextsJson"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored.value().size(), expected.size());
    EXPECT_EQ(stored.value()["Hidden"], "Hidden");
    // A second press finds nothing new, so the whole stored string must stay identical, order and
    // spacing included.
    const std::string once = PlayerPrefs::GetString("TextsJson");
    app.PressKey(KeyCode::I);
    app.StepFrames(1);
    EXPECT_EQ(PlayerPrefs::GetString("TextsJson"), once);
}

TEST_F(TextExtractorTest, AStoredValueThatIsNoObjectStartsANewOne) {
    // The array is never closed, so this text does not parse at all.
    PlayerPrefs::SetString("TextsJson", "[1, 2");
    TextExtractor* extractor = nullptr;
    Boot(false, [&](Transform* canvas) {
        extractor = GameObject::Create("Extractor")->AddComponent<TextExtractor>();
        UI::CreateUIObject("Label", canvas)->AddComponent<Text>()->SetText("Shop");
    });
    app.PressKey(KeyCode::I);
    app.StepFrames(1);
    EXPECT_EQ(extractor->textDictionary(), (std::map<std::string, std::string>{{"Shop", "Shop"}}));
}

}  // namespace

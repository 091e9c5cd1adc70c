// The settings popup's language buttons: one per language, captioned in its
// own language and font, switching the game's labels when tapped and
// marking the current language.

#include <gtest/gtest.h>

#include "framework/SettingsManager.h"
#include "localization/LanguageButton.h"
#include "localization/Localization.h"
#include "scenes/GameLanguages.h"
#include "scenes/GameRegistry.h"
#include "tests/data/DataTestSupport.h"
#include "tests/framework/ScreensFixture.h"

namespace {

// Boots the main menu headless and opens the settings popup before each test, then finds the
// buttons by path under this prefix. One test holds each button against its entry in
// GameLanguages(); the other taps two buttons in turn and reads back the language key, the stored
// preference, the labels and the marks.
const std::string kLanguages = "PersistentCanvas/SettingsPopup/SafeArea/Panel/Languages/";

class LanguageButtonsTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        Localization::ResetForTests();
        RegisterGame(GameStart{});
        ASSERT_TRUE(app.world().Boot("MainMenu", PreludeFor("MainMenu")));
        app.StepFrames(3);
        SettingsManager::Open();
        app.StepFrames(1);
    }
    void TearDown() override {
        // The current language is static state, so a "ja" or "ru" chosen by a tap would otherwise
        // carry over into the next test of the process.
        Localization::ResetForTests();
        DataFolderTest::TearDown();
    }
    HeadlessApp app{1.0f / 60.0f, 540, 1170};
};

TEST_F(LanguageButtonsTest, EachLanguageHasAButtonCaptionedInItsOwnLanguageAndFont) {
    for (const GameLanguage& language : GameLanguages()) {
        GameObject* go = FindObjectByPath(kLanguages + "Language_" + language.id);
        ASSERT_NE(go, nullptr) << language.id;
        EXPECT_EQ(go->GetComponent<LanguageButton>()->Language, language.id);
        Text* caption = go->GetComponentInChildren<Text>();
        EXPECT_EQ(caption->text(), language.caption);
        // This compares shared pointers, so it holds only if loading the same path again hands out
        // the same Font object.
        EXPECT_EQ(caption->font, Font::Load(language.fontPath));
        EXPECT_TRUE(go->activeInHierarchy());
    }
}

TEST_F(LanguageButtonsTest, ATapSwitchesTheLabelsAndMarksOnlyTheChosenLanguage) {
    TapAt(app, kLanguages + "Language_ja");
    app.StepFrames(1);
    EXPECT_EQ(Localization::LanguageKey, "ja");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "ja");
    // The title hangs under the persistent canvas and the play button under the scene's own, so
    // the two checks cover both hierarchies.
    EXPECT_EQ(FindObjectByPath("PersistentCanvas/SettingsPopup/SafeArea/Panel/Title")->GetComponent<Text>()->text(), "設定");
    EXPECT_EQ(FindObjectByPath("Canvas/SafeArea/MainScreen/PlayButton/Label")->GetComponent<Text>()->text(), "プレイ");
    for (const GameLanguage& language : GameLanguages()) {
        auto* button = FindObjectByPath(kLanguages + "Language_" + language.id)->GetComponent<LanguageButton>();
        // Comparing two booleans checks both directions: "ja" must be marked and every other
        // button must not be.
        EXPECT_EQ(button->IsCurrent(), language.id == "ja") << language.id;
        EXPECT_EQ(button->_Plate->color == button->_ChosenColor, language.id == "ja") << language.id;
    }
    TapAt(app, kLanguages + "Language_ru");
    app.StepFrames(1);
    EXPECT_EQ(FindObjectByPath("Canvas/SafeArea/MainScreen/PlayButton/Label")->GetComponent<Text>()->text(), "ИГРАТЬ");
}

}  // namespace

// Messages that code writes at the moment something happens (the shop's
// "Not enough coins!", the Shelf's status line) reach the player in the
// current language, driven by real taps.

#include <gtest/gtest.h>

#include <fstream>

#include "data/PrefsManager.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "localization/Localization.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"
#include "showcase/Shelf.h"
#include "tests/engine_core/TempDir.h"
#include "tests/showcase/TurnedPiece.h"

namespace {

// Each of these needs its own wording for the messages tested: a language that repeats the English
// key would fail the check that the two differ.
const char* kLanguages[] = {"de", "ru", "ja"};

class WrittenMessagesTest : public ::testing::TestWithParam<const char*> {
protected:
    // Fixture members are built before SetUp runs, so the language is stored with the data folder
    // already in place, and before Open boots the scene that reads it.
    void SetUp() override {
        Localization::ResetForTests();
        AndroidManager::ResetForTesting();
        PlayerPrefs::SetString("Language", GetParam());
    }
    void TearDown() override { Localization::ResetForTests(); }
    void Open(const std::string& scene) {
        RegisterGame(GameStart{});
        ASSERT_TRUE(app.world().Boot(scene, PreludeFor(scene)));
        app.StepFrames(3);
        // Without this check a start in another language could go unnoticed, since InLanguage
        // answers in whatever language is current.
        ASSERT_EQ(Localization::LanguageKey, GetParam());
    }
    void Tap(const std::string& path) {
        ASSERT_TRUE(app.Tap(path)) << path;
        app.StepFrames(2);
    }
    // A wrong path yields a readable mismatch instead of a null access; an object that is found
    // must carry a Text.
    static std::string TextAt(const std::string& path) {
        GameObject* go = FindObjectByPath(path);
        return go ? go->GetComponent<Text>()->text() : "(missing " + path + ")";
    }
    // Call it after Open, once the language is set. A key without a text gives "(no text)", which
    // then fails against the label.
    static std::string InLanguage(const std::string& key) { return Localization::GetText(key).value_or("(no text)"); }

    // Declared before the app, so it is built first and destroyed last.
    TempDataDir dir;
    HeadlessApp app;
};

TEST_P(WrittenMessagesTest, TooFewCoinsForAToolIsToldInTheLanguage) {
    PrefsManager::SetCoinCount(0);
    Open("MainMenu");
    Tap("Canvas/SafeArea/MainScreen/ShopButton");
    Tap("Canvas/SafeArea/ShopScreen/Items/ChiselRound");
    ASSERT_TRUE(FindObjectByPath("PersistentCanvas/InfoBox")->activeInHierarchy());
    EXPECT_EQ(TextAt("PersistentCanvas/InfoBox/SafeArea/Panel/Message"), InLanguage("Not enough coins!"));
    // Guards the comparison above, which an untranslated entry would also satisfy.
    EXPECT_NE(InLanguage("Not enough coins!"), "Not enough coins!");
}

TEST_P(WrittenMessagesTest, TheShelfsStatusLineIsInTheLanguage) {
    Piece without = TurnedPiece(1, 2);
    // With its turning emptied, the piece has nothing to replay.
    without.Turning.clear();
    Shelf::OfferPiece(without);
    Shelf::OfferPiece(TurnedPiece(2, 3));
    // A file where the exports folder would go: the export cannot write.
    std::ofstream(dir.File("exports")) << "in the way";
    Open("Shelf");
    const std::string status = "Canvas/SafeArea/LargeView/Status";
    Tap("Canvas/SafeArea/ShelfScreen/Grid/Piece1");
    EXPECT_EQ(TextAt(status), InLanguage("This piece keeps no replay"));
    // The failure message replaces the replay message in the same label, so that one is checked
    // first.
    Tap("Canvas/SafeArea/LargeView/Controls/ExportButton");
    EXPECT_EQ(TextAt(status), InLanguage("Export failed"));
}

// Two tests in three languages make six runs.
INSTANTIATE_TEST_SUITE_P(Languages, WrittenMessagesTest, ::testing::ValuesIn(kLanguages));

}  // namespace

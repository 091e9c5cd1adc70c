// The dump's object tree as a test reads the screen through it: each label
// with the text it shows (in the player's language, numbers filled in) and
// each control with whether it takes taps, while the rest of each entry
// stays as it was.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Dump.h"
#include "engine/headless/HeadlessApp.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"
#include "tests/data/DataTestSupport.h"
#include "tests/ui/UiFixture.h"

namespace {

// The entry at a slash-separated path of names among `roots`, or null.
const OrderedJson* Entry(const OrderedJson& roots, const std::string& path) {
    std::istringstream parts(path);
    std::string name;
    const OrderedJson* level = &roots;
    const OrderedJson* found = nullptr;
    while (std::getline(parts, name, '/')) {
        found = nullptr;
        for (const OrderedJson& node : *level)
            if (node["name"] == name) {
                found = &node;
                break;
            }
        if (!found) return nullptr;
        level = &(*found)["children"];
    }
    return found;
}

// A copy of the scene's entry at `path` in a dump taken now, or null.
OrderedJson SceneEntry(World& world, const std::string& path) {
    const OrderedJson tree = Dump::ObjectTree(world);
    const OrderedJson* entry = Entry(tree["scene"], path);
    if (!entry) ADD_FAILURE() << "the dump has no " << path;
    return entry ? *entry : OrderedJson::object();
}

TEST(DumpObjectTree, ControlsSayWhetherTheyTakeTapsAndLabelsWhatTheyShow) {
    UiFixture ui([] {
        RectTransform* canvas = PlainCanvas();
        Child("Label", canvas, {0.5f, 0.5f}, {0, 0}, {200, 40})->gameObject()->AddComponent<Text>()->SetText("Hello");
        Child("Plain", canvas, {0.5f, 0.5f}, {0, 100}, {200, 40})->gameObject()->AddComponent<Button>();
        Child("Off", canvas, {0.5f, 0.5f}, {0, 200}, {200, 40})->gameObject()->AddComponent<Button>()->interactable = false;
        Child("Switched", canvas, {0.5f, 0.5f}, {0, 300}, {200, 40})->gameObject()->AddComponent<Button>()->SetEnabled(false);
        RectTransform* group = Child("Group", canvas, {0.5f, 0.5f}, {0, -200}, {400, 200});
        group->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
        Child("Inside", group, {0.5f, 0.5f}, {0, 0}, {200, 40})->gameObject()->AddComponent<Button>();
    });
    const struct {
        const char* path;
        bool interactable;
    } controls[] = {{"Canvas/Plain", true}, {"Canvas/Off", false}, {"Canvas/Switched", false}, {"Canvas/Group/Inside", false}};
    for (const auto& c : controls) {
        const OrderedJson entry = SceneEntry(ui.app.world(), c.path);
        EXPECT_EQ(entry.value("interactable", !c.interactable), c.interactable) << c.path;
        EXPECT_FALSE(entry.contains("text")) << c.path << " has no label";
    }
    const OrderedJson label = SceneEntry(ui.app.world(), "Canvas/Label");
    EXPECT_EQ(label.value("text", ""), "Hello");
    EXPECT_FALSE(label.contains("interactable")) << "a label takes no taps";
    // An entry keeps its fields in their order, the new ones before the children.
    std::vector<std::string> keys;
    for (const auto& [key, value] : label.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "active", "components", "text", "children"}));
    const OrderedJson canvas = SceneEntry(ui.app.world(), "Canvas");
    EXPECT_FALSE(canvas.contains("text") || canvas.contains("interactable")) << "the canvas is neither";
}

class DumpOfTheGame : public DataFolderTest {
protected:
    // The game headless, started on `scene` in German.
    void Start(const std::string& scene) {
        PlayerPrefs::SetString("Language", "de");
        PlayerPrefs::Save();
        RegisterGame(GameStart{});
        ASSERT_TRUE(app_.world().Boot(scene, PreludeFor(scene)));
        app_.StepFrames(5);
    }
    HeadlessApp app_;
};

TEST_F(DumpOfTheGame, LabelsShowTheirTextInThePlayersLanguageWithTheirNumbers) {
    Start("MainMenu");
    EXPECT_EQ(SceneEntry(app_.world(), "Canvas/SafeArea/MainScreen/PlayButton/Label").value("text", ""), "SPIELEN");
    EXPECT_EQ(SceneEntry(app_.world(), "Canvas/SafeArea/MainScreen/Coins/CoinText").value("text", ""), "0");
    SceneManager::LoadScene("SampleScene");
    app_.StepFrames(5);
    // "Match {0}%" in German, with the match filled in.
    const std::string match = SceneEntry(app_.world(), "Canvas/SafeArea/Match/Text").value("text", "");
    EXPECT_EQ(match.rfind("Treffer ", 0), 0u) << match;
    EXPECT_EQ(match.substr(match.size() - 2), " %") << match;
    EXPECT_GT(match.size(), std::string("Treffer  %").size()) << match;
}

TEST_F(DumpOfTheGame, EmptyShelfPlacesTakeNoTapsAndBackDoes) {
    Start("Shelf");
    EXPECT_TRUE(SceneEntry(app_.world(), "Canvas/SafeArea/BackButton").value("interactable", false));
    for (int place = 1; place <= 6; ++place) {
        const std::string path = "Canvas/SafeArea/ShelfScreen/Grid/Piece" + std::to_string(place);
        EXPECT_FALSE(SceneEntry(app_.world(), path).value("interactable", true)) << path;
    }
}

}  // namespace

// The line that names a new technique ("New: bead"), read from the dump as a
// script or a tool would read the screen: on the level select it shows on
// the card of each level where a technique first appears in the shipped list
// and on no other card; in the game scene it shows under the level number on
// such a level only.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/core/Dump.h"
#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "level/GameSceneManager.h"
#include "platform/json.h"
#include "platform/ui.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"
#include "tests/engine_core/TempDir.h"

namespace {

// The child of `node` named `name`, or null.
const OrderedJson* Child(const OrderedJson& node, const std::string& name) {
    for (const auto& child : node["children"])
        if (child["name"] == name) return &child;
    return nullptr;
}

// The node at a path of names below the scene's roots, or null.
const OrderedJson* At(const OrderedJson& dump, const std::vector<std::string>& path) {
    const OrderedJson* node = nullptr;
    for (const auto& root : dump["objects"]["scene"])
        if (root["name"] == path.front()) node = &root;
    for (std::size_t i = 1; node && i < path.size(); ++i) node = Child(*node, path[i]);
    return node;
}

// What the line shows: its text when its plate is shown, else empty.
std::string LineOf(const OrderedJson* technique) {
    if (!technique) return "(no line)";
    const OrderedJson* plate = Child(*technique, "Plate");
    if (!plate || !(*plate)["active"].get<bool>()) return "";
    const OrderedJson* text = Child(*plate, "Text");
    return text ? (*text)["text"].get<std::string>() : "(no text)";
}

// From the shipped table itself: the level number on which each technique
// first appears, and the line each level should show.
std::map<int, std::string> ExpectedLines() {
    auto text = Storage::ReadAllText(Storage::AssetPath("levels.json"));
    auto doc = ParseJson(text.value());
    std::map<int, std::string> lines;
    std::set<std::string> seen;
    for (const auto& level : doc.value()["LevelDatas"]) {
        const std::string technique = level.value("Technique", std::string());
        const bool fresh = !technique.empty() && seen.insert(technique).second;
        lines[level["LevelNumber"].get<int>()] = fresh ? "New: " + technique : "";
    }
    return lines;
}

OrderedJson DumpAfterBooting(const std::string& scene, std::optional<int> level) {
    TempDataDir dataDir;
    HeadlessApp app(1.0f / 60.0f, 540, 960);
    AndroidManager::ResetForTesting();
    RegisterGame(GameStart{.level = level});
    EXPECT_TRUE(app.world().Boot(scene, PreludeFor(scene)));
    app.StepFrames(3);
    return Dump::Snapshot(app.world());
}

TEST(TechniqueLine, ALevelCardNamesATechniqueWhereItFirstAppearsAndNowhereElse) {
    const std::map<int, std::string> expected = ExpectedLines();
    ASSERT_GE(expected.size(), 40u);
    int shown = 0;
    const OrderedJson dump = DumpAfterBooting("LevelSelect", std::nullopt);
    for (const auto& [number, line] : expected) {
        const std::string card = "Level" + std::to_string(number);
        EXPECT_EQ(LineOf(At(dump, {"Canvas", "SafeArea", "Levels", "Content", card, "Technique"})), line) << card;
        shown += line.empty() ? 0 : 1;
    }
    EXPECT_EQ(shown, 8) << "eight techniques, each taught once";
    EXPECT_EQ(expected.at(1), "New: taper") << "the list opens with the plain taper";
}

TEST(TechniqueLine, TheGameSceneNamesTheNewTechniqueUnderTheLevelNumberOnlyWhereItIsNew) {
    const std::map<int, std::string> expected = ExpectedLines();
    // The first bead level, the level after it (nothing new) and level 1.
    int firstBead = 0;
    for (const auto& [number, line] : expected)
        if (line == "New: bead") firstBead = number;
    ASSERT_GT(firstBead, 1);
    for (int level : {1, firstBead, firstBead + 1}) {
        const OrderedJson dump = DumpAfterBooting("SampleScene", level);
        EXPECT_EQ(LineOf(At(dump, {"Canvas", "SafeArea", "Technique"})), expected.at(level)) << "level " << level;
    }
}

// The line shares the top of the screen with the corner controls, the coins,
// the level badge, the match meter with its note and the fix-log offer: at
// every shape it overlaps none of them.
TEST(TechniqueLine, TheGameScenesLineStandsClearOfTheTopControlsAndTheMatchMeter) {
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {960, 540}, {720, 1600}, {1920, 1080}};
    for (Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        TempDataDir dataDir;
        HeadlessApp app(1.0f / 60.0f, size.width, size.height);
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{.level = 1});
        ASSERT_TRUE(app.world().Boot("SampleScene", PreludeFor("SampleScene")));
        GameSceneManager::Instance()->ActivateFixLogButton();
        app.StepFrames(3);
        auto rectOf = [](const std::string& name) {
            GameObject* go = FindObjectByPath("Canvas/SafeArea/" + name);
            if (!go) ADD_FAILURE() << "no " << name;
            return go ? static_cast<RectTransform*>(go->transform())->screenRect() : Rect{};
        };
        const Rect line = rectOf("Technique");
        ASSERT_GT(line.width, 0.0f);
        for (const char* other :
             {"Match", "StarNote", "LevelBadge", "Coins", "BackButton", "RestartButton", "SettingsButton", "FixLog"}) {
            const Rect r = rectOf(other);
            EXPECT_FALSE(line.x < r.x + r.width && r.x < line.x + line.width && line.y < r.y + r.height &&
                         r.y < line.y + line.height)
                << "the line overlaps " << other;
        }
    }
}

}  // namespace

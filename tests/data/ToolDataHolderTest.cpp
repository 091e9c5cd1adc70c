/*
 * Checks the tool table in two ways: the shipped tools.json must meet what the game relies on, and
 * small JSON texts show how the loader treats bad input. A file or root that cannot be used fails
 * the whole load with an error naming the source, while a bad tool or category is logged, skipped
 * and leaves its neighbours intact. A test of bad entries therefore has to look at both the
 * surviving entries and the log. The last test covers TemplateReference, which looks its template
 * up by name when used.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/PrefsManager.h"
#include "data/ToolDataHolder.h"
#include "framework/TemplateLibrary.h"
#include "tests/data/DataTestSupport.h"

namespace {

TEST(AuthoredTools, HaveTheCategoriesTheGameSceneNeeds) {
    LogRecorder log;
    auto loaded = ToolDataHolder::Load(Storage::AssetPath("tools.json"));
    ASSERT_TRUE(loaded) << loaded.error();
    // The loader skips bad entries and still succeeds, so a mistake in the shipped file would show
    // only in the log.
    EXPECT_EQ(log.Count(LogType::Error) + log.Count(LogType::Warning), 0) << log.All();
    const ToolDataHolder& tools = *loaded.value();
    for (const char* name : {"Chisel", "Smoother", "Polisher", "Paint"}) {
        auto category = tools.FindCategory(name);
        ASSERT_TRUE(category) << name;
        ASSERT_FALSE(category->ToolDatas.empty()) << name;
        // Every stage can be played on a fresh install.
        EXPECT_FALSE(category->ToolDatas[0]->Locked) << name;
    }
    std::set<std::string> chiselTemplates;
    for (const auto& tool : tools.FindCategory("Chisel")->ToolDatas) chiselTemplates.insert(tool->ToolTemplate.name());
    // Compared as a whole set, so adding a chisel template to the asset or removing one means
    // changing this list too.
    EXPECT_EQ(chiselTemplates,
              (std::set<std::string>{"Tool_ChiselPointed", "Tool_ChiselRound", "Tool_ChiselFlat", "Tool_RoughingGouge",
                                     "Tool_SpindleGouge", "Tool_SkewChisel", "Tool_PartingTool", "Tool_BeadTool"}));

    std::set<std::string> ids;
    int onSale = 0;
    for (const auto& category : tools.ToolCategories)
        for (const auto& tool : category->ToolDatas) {
            // The set spans all categories, because a tool's unlock state is stored under its ID
            // alone: two tools with one ID would be bought together.
            EXPECT_TRUE(ids.insert(tool->ID).second) << tool->ID;
            EXPECT_FALSE(PrefsManager::IsFixedKey(tool->ID)) << tool->ID;
            EXPECT_TRUE(tool->ToolSprite) << tool->ID;
            EXPECT_FALSE(tool->ToolTemplate.name().empty()) << tool->ID;
            if (tool->InShop) {
                ++onSale;
                EXPECT_TRUE(tool->Locked) << tool->ID << " is sold, so it starts locked";
                EXPECT_GT(tool->CoinPrice, 0) << tool->ID;
            }
        }
    EXPECT_GE(onSale, 2);
}

TEST(ToolDataHolderLoad, AMissingFileFailsNamingIt) {
    auto loaded = ToolDataHolder::Load("/nonexistent/tools.json");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.error().find("/nonexistent/tools.json"), std::string::npos) << loaded.error();
}

TEST(ToolDataHolderLoad, ARootThatIsNotAToolListFails) {
    for (const char* text : {"", "null", "[]", R"({"ToolCategories":3})"}) {
        auto loaded = ToolDataHolder::FromJson(text, "tools.json");
        ASSERT_FALSE(loaded) << text;
        EXPECT_NE(loaded.error().find("tools.json"), std::string::npos) << loaded.error();
    }
}

// Builds one tool entry that is valid by default. `rest` replaces the whole tail, so a case can
// leave out Locked, InShop or CoinPrice or give it a wrong type. The ID is pasted in unescaped and
// must not contain quotes.
std::string Tool(const std::string& id, const std::string& rest = R"("Locked":true,"InShop":true,"CoinPrice":10)") {
    return R"({"ID":")" + id + R"(","ToolSprite":"sprites/tools/icon_smoother.png","ToolTemplate":"Tool_X",)" + rest + "}";
}

struct ToolCase {
    const char* name;
    std::string tool;
    const char* message;
};
void PrintTo(const ToolCase& c, std::ostream* os) { *os << c.name; }
class BadTool : public ::testing::TestWithParam<ToolCase> {};

TEST_P(BadTool, IsSkippedAndNamed) {
    LogRecorder log;
    // The entry under test sits between two good ones. B shows that loading goes on after the bad
    // tool, and A gives the IdUsedBefore case an ID to clash with. Positions in messages count
    // from 1, hence "tool 2".
    std::string text = R"({"ToolCategories":[{"Name":"Chisel","ToolDatas":[)" + Tool("A") + "," + GetParam().tool + "," +
                       Tool("B") + "]}]}";
    auto loaded = ToolDataHolder::FromJson(text, "tools.json");
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& category = *loaded.value()->ToolCategories.at(0);
    ASSERT_EQ(category.ToolDatas.size(), 2u);
    EXPECT_EQ(category.ToolDatas[0]->ID, "A");
    EXPECT_EQ(category.ToolDatas[1]->ID, "B");
    EXPECT_EQ(log.Count(LogType::Error, "tools.json: category 1 (Chisel), tool 2"), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Error, GetParam().message), 1) << log.All();
}

// Each case breaks one rule. The two key cases use IDs the loader refuses because the tool's
// unlock flag would share a key with the coin count or the language setting.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTool,
    ::testing::Values(ToolCase{"EmptyId", Tool(""), "\"ID\" is empty"},
                      ToolCase{"IdUsedBefore", Tool("A"), "used by an earlier tool"},
                      ToolCase{"IdIsCoinKey", Tool("CoinCount"), "is a preference key of its own"},
                      ToolCase{"IdIsLanguageKey", Tool("Language"), "is a preference key of its own"},
                      ToolCase{"NegativePrice", Tool("C", R"("Locked":true,"InShop":true,"CoinPrice":-1)"), "negative"},
                      ToolCase{"PriceAsString", Tool("C", R"("Locked":true,"InShop":true,"CoinPrice":"10")"),
                               "\"CoinPrice\" should be a whole number"},
                      ToolCase{"NoInShop", Tool("C", R"("Locked":true,"CoinPrice":10)"), "\"InShop\" is missing"},
                      ToolCase{"NotObject", "\"C\"", "not an object"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ToolDataHolderLoad, ABadCategoryIsSkippedAndNamed) {
    LogRecorder log;
    // Of five categories, the second repeats a name, the third has no name and the fourth has no
    // tool list, so the first and fifth remain, at indexes 0 and 1. An empty ToolDatas is accepted
    // and only a missing one is refused.
    std::string text = R"({"ToolCategories":[{"Name":"Chisel","ToolDatas":[]},{"Name":"Chisel","ToolDatas":[]},)"
                       R"({"ToolDatas":[]},{"Name":"Paint"}, {"Name":"Polisher","ToolDatas":[]}]})";
    auto loaded = ToolDataHolder::FromJson(text, "tools.json");
    ASSERT_TRUE(loaded) << loaded.error();
    const auto& categories = loaded.value()->ToolCategories;
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0]->Name, "Chisel");
    EXPECT_EQ(categories[1]->Name, "Polisher");
    EXPECT_EQ(log.Count(LogType::Error, "category 2: the name Chisel is used"), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Error, "category 3: \"Name\" is missing"), 1) << log.All();
    EXPECT_EQ(log.Count(LogType::Error, "category 4: it has no \"ToolDatas\""), 1) << log.All();
}

TEST(ToolDataHolderLoad, CategoriesAreFoundByExactName) {
    auto loaded = ToolDataHolder::FromJson(R"({"ToolCategories":[{"Name":"Chisel","ToolDatas":[]}]})", "tools.json");
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded.value()->FindCategory("Chisel"));
    // Neither case nor a trailing space is forgiven, so names in the asset must match those the
    // code asks for exactly.
    EXPECT_FALSE(loaded.value()->FindCategory("chisel"));
    EXPECT_FALSE(loaded.value()->FindCategory("Chisel "));
}

TEST(TemplateReference, ResolvesAtUseAndIsAbsentWhenUnregistered) {
    TemplateReference ref("Tool_TestOnly_Reference");
    LogRecorder log;
    // Testing the reference and then getting its template are two failed look-ups, but together
    // they may log only one error.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(static_cast<bool>(ref.Get()));
    EXPECT_EQ(log.Count(LogType::Error, "Tool_TestOnly_Reference"), 1) << log.All();
    // Registered later (by a scene builder): the same reference now finds it.
    TemplateLibrary::Register(Template("Tool_TestOnly_Reference", [](Transform*) -> GameObject* { return nullptr; }));
    EXPECT_TRUE(ref);
    // Converts the reference to a Template, which runs the look-up again and now finds the
    // registered one.
    Template resolved = ref;
    EXPECT_TRUE(static_cast<bool>(resolved));
    EXPECT_EQ(resolved.name(), "Tool_TestOnly_Reference");
}

}  // namespace

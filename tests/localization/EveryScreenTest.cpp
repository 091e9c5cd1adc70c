// Every screen of the game in every language: each localised label has a
// text in every language, and that text fits the label's rectangle at the
// smallest size best fit may choose. Hidden screens and popups (the shop,
// the settings and message popups, the loading overlay, the game scene's
// stages and complete panel) are shown for the measurement.

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "data/Constants.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/PersonalUtility.h"
#include "localization/Localization.h"
#include "localization/LocalizationComponent.h"
#include "scenes/GameLanguages.h"
#include "scenes/GameRegistry.h"
#include "tests/data/DataTestSupport.h"

namespace {

// Texts that code writes into the labels that carry no text of their own
// (the message popup's), and the texts built from a number.
const char* kWrittenTexts[] = {"Not enough coins!", "Problem with ad provider.", "Failed to show ad. Try again later.",
                               "No video available right now."};
struct Formatted {
    const char* labelParent;  // the name of the label's parent
    const char* key;
    const char* widest;  // the widest value it shows
};
const Formatted kFormatted[] = {{"Ribbon", "Level {0}", "88"}, {"Match", "Match {0}%", "100"}};

std::string PathOf(Transform* t) {
    std::string path = t->gameObject()->name();
    for (Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

void ShowAll(Transform* t, std::vector<GameObject*>& shown) {
    if (!t->gameObject()->activeSelf()) {
        t->gameObject()->SetActive(true);
        shown.push_back(t->gameObject());
    }
    for (Transform* child : t->children()) ShowAll(child, shown);
}

class EveryScreenTest : public DataFolderTest, public ::testing::WithParamInterface<std::string> {
protected:
    void Start(const std::string& scene) {
        RegisterGame(GameStart{});
        ASSERT_TRUE(app.world().Boot(scene, PreludeFor(scene)));
        app.StepFrames(3);
    }
    // Every object of the scene and the persistent ones, shown, laid out.
    std::vector<Transform*> Roots() {
        std::vector<Transform*> roots;
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) roots.push_back(root->transform());
        for (GameObject* root : SceneManager::GetPersistentScene().GetRootGameObjects())
            roots.push_back(root->transform());
        return roots;
    }
    void LayOut() {
        for (Canvas* canvas : FindObjectsOfType<Canvas>(FindInactive::Exclude))
            LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<RectTransform*>(canvas->transform()));
    }
    // Whether `label`'s current text fits its rectangle.
    static bool Fits(Text* label) {
        auto* rect = static_cast<RectTransform*>(label->transform());
        return label->Layout(rect->size()).fits;
    }
    HeadlessApp app{1.0f / 60.0f, 540, 1170};
};

TEST_P(EveryScreenTest, EveryLabelHasATextInEveryLanguageThatFitsAtTheSmallestSize) {
    Start(GetParam());
    std::vector<GameObject*> shown;
    for (Transform* root : Roots()) ShowAll(root, shown);
    app.StepFrames(1);
    std::vector<LocalizationComponent*> labels;
    std::vector<Text*> written;
    std::vector<std::pair<Text*, const Formatted*>> formatted;
    for (Transform* root : Roots()) {
        for (Text* text : PersonalUtility::FindComponentsInHierarchyTopDown<Text>(root)) {
            auto* component = text->gameObject()->GetComponent<LocalizationComponent>();
            if (component && component->Key.empty())
                written.push_back(text);
            else if (component)
                labels.push_back(component);
            for (const Formatted& f : kFormatted)
                if (text->transform()->parent() && text->transform()->parent()->gameObject()->name() == f.labelParent)
                    formatted.emplace_back(text, &f);
        }
    }
    EXPECT_FALSE(labels.empty());
    for (const GameLanguage& language : GameLanguages()) {
        SCOPED_TRACE(language.id);
        Localization::SetLanguage(language.id);
        app.StepFrames(1);
        LayOut();
        for (LocalizationComponent* component : labels) {
            Text* label = component->GetComponent<Text>();
            const std::string where = PathOf(label->transform());
            std::optional<std::string> text = Localization::GetText(component->Key);
            EXPECT_TRUE(text && !text->empty()) << where << ": no text for \"" << component->Key << "\"";
            EXPECT_TRUE(Fits(label)) << where << ": \"" << label->text() << "\" does not fit "
                                     << static_cast<RectTransform*>(label->transform())->size().x << " x "
                                     << static_cast<RectTransform*>(label->transform())->size().y << " at size "
                                     << label->resizeTextMinSize;
        }
        for (Text* label : written) {
            for (const char* key : kWrittenTexts) {
                label->SetText(key);
                app.StepFrames(1);
                EXPECT_EQ(label->text(), Localization::GetText(key).value_or("(none)")) << PathOf(label->transform());
                EXPECT_TRUE(Fits(label)) << PathOf(label->transform()) << ": \"" << label->text() << "\" does not fit";
            }
        }
        for (auto [label, f] : formatted) {
            EXPECT_TRUE(Localization::GetText(f->key)) << f->key;
            Localization::SetFormatted(label, f->key, f->widest);
            LayOut();
            EXPECT_TRUE(Fits(label)) << PathOf(label->transform()) << ": \"" << label->text() << "\" does not fit";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScreenTest,
                         ::testing::Values(std::string("Splash"), Constants::Scene_MainMenu,
                                           Constants::Scene_LevelSelect, Constants::Scene_Game),
                         [](const auto& info) { return info.param; });

}  // namespace

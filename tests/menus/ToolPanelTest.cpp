// Tool panels built in a scene of the test's own: scrolling only when the
// buttons overflow, the buttons' opacity, the colour lookup's sampling
// columns, and toggle groups.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/headless/HeadlessApp.h"
#include "menus/CarvingToolToggle.h"
#include "menus/ColorToolButton.h"
#include "menus/PaintColorsSetup.h"
#include "menus/ToolPanel.h"
#include "platform/animation.h"
#include "platform/texture.h"
#include "platform/ui.h"
#include "scenes/GameToolPanels.h"

namespace {

constexpr float kButton = 160.0f;  // the game's tool button
constexpr float kSpacing = 16.0f;

RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }

// A strip `stripWidth` units wide holding `count` of the game's tool
// buttons, placed by the test (the panel names no category); the fade is
// linear, 1 at the centre to 0 at the strip's right edge.
struct PanelScene {
    HeadlessApp app{1.0f / 60.0f, 540, 960};
    ToolPanel* panel = nullptr;
    ScrollRect* strip = nullptr;
    std::vector<CanvasGroup*> groups;

    PanelScene(float stripWidth, int count) {
        app.world().RegisterScene("Panel", [this, stripWidth, count] {
            GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
            GameObject* go = UI::CreateUIObject("Strip", canvas->transform());
            RectOf(go)->AnchorAt({0.5f, 0.5f}, {0, 0}, {stripWidth, 200});
            strip = go->AddComponent<ScrollRect>();
            GameObject* row = UI::CreateUIObject("Row", go->transform());
            RectOf(row)->AnchorAt({0.5f, 0.5f}, {0, 0}, {0, 200});
            row->AddComponent<HorizontalLayoutGroup>()->spacing = kSpacing;
            row->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
            strip->content = RectOf(row);
            GameObject* centre = UI::CreateUIObject("CenterPoint", go->transform());
            RectOf(centre)->AnchorAt({0.5f, 0.5f}, {0, 0}, {0, 0});
            GameObject* edge = UI::CreateUIObject("EdgePoint", go->transform());
            RectOf(edge)->AnchorAt({1.0f, 0.5f}, {0, 0}, {0, 0});
            GameObject* left = UI::CreateUIObject("LeftArrow", canvas->transform());
            GameObject* right = UI::CreateUIObject("RightArrow", canvas->transform());
            panel = go->AddComponent<ToolPanel>();
            panel->CenterPoint = centre->transform();
            panel->EdgePoint = edge->transform();
            panel->AlphaCurve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
            panel->_ScrollRect = strip;
            panel->_ContentsRect = RectOf(row);
            panel->_LeftArrow = left;
            panel->_RightArrow = right;
            for (int i = 0; i < count; ++i) {
                GameObject* button = Instantiate(GameToolPanels::ToolButtonTemplate(), row->transform());
                button->SetName("Button" + std::to_string(i));
                groups.push_back(button->GetComponent<CanvasGroup>());
            }
        });
        app.Boot("Panel");
        app.StepFrames(4);
    }
    Vector3 Point(const char* path) const {
        return ToolPanel::PointOf(FindObjectByPath(std::string("Canvas/Strip/") + path)->transform());
    }
};

float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// Two buttons and their gap are 336 units: a strip that wide fits them
// exactly; one unit narrower and they overflow. Four overflow by far, and
// the strip starts at its left end.
TEST(ToolPanelScrolling, OnlyContentWiderThanTheStripScrolls) {
    struct Case {
        const char* name;
        float stripWidth;
        int buttons;
        bool scrolls;
    };
    const float content = 2 * kButton + kSpacing;
    for (const Case c : {Case{"exactly as wide", content, 2, false}, Case{"one unit wider", content - 1.0f, 2, true},
                         Case{"twice as wide", content - 1.0f, 4, true}}) {
        SCOPED_TRACE(c.name);
        PanelScene scene(c.stripWidth, c.buttons);
        EXPECT_EQ(scene.panel->ScrollEnabled, c.scrolls);
        EXPECT_EQ(scene.strip->enabled(), c.scrolls);
        // At the left end only the right arrow shows: nothing lies to the left.
        EXPECT_FALSE(FindObjectByPath("Canvas/LeftArrow")->activeSelf());
        EXPECT_EQ(FindObjectByPath("Canvas/RightArrow")->activeSelf(), c.scrolls);
        const Vector3 centre = scene.Point("CenterPoint"), edge = scene.Point("EdgePoint");
        const float fade = Distance(centre, edge);
        if (c.scrolls) {
            // The strip starts at its left end; each button fades by its distance.
            EXPECT_NEAR(fade, c.stripWidth * 0.25f, 0.5f) << "the edge point moved";
            EXPECT_NEAR(scene.strip->horizontalNormalizedPosition(), 0.0f, 1e-3f);
            const Rect row = RectOf(FindObjectByPath("Canvas/Strip/Row"))->screenRect();
            const Rect view = RectOf(FindObjectByPath("Canvas/Strip"))->screenRect();
            EXPECT_NEAR(row.x, view.x, 0.5f) << "the strip does not start at its left end";
            for (int i = 0; i < 2; ++i) {
                const float d = Distance(centre, scene.Point(("Row/Button" + std::to_string(i)).c_str()));
                EXPECT_NEAR(scene.groups[i]->alpha, 1.0f - d / fade, 1e-3f) << "button " << i;
                EXPECT_LT(scene.groups[i]->alpha, 0.6f) << "button " << i;
            }
        } else {
            EXPECT_NEAR(fade, 0.0f, 1e-3f) << "the edge point was not moved onto the centre";
            for (CanvasGroup* group : scene.groups) EXPECT_EQ(group->alpha, 1.0f);
            // Centred: the content's middle on the strip's.
            const Rect row = RectOf(FindObjectByPath("Canvas/Strip/Row"))->screenRect();
            EXPECT_NEAR(row.x + row.width * 0.5f, centre.x, 0.5f);
        }
    }
}

// A texture 250 pixels wide in 8 bands is read at the first column of each
// band (250 / 8 = 31 in integer division), on its middle row.
TEST(PaintColorsSetup, SamplesTheFirstColumnOfEachBandOnTheMiddleRow) {
    HeadlessApp app;
    std::vector<ColorToolButton*> buttons;
    app.world().RegisterScene("Colors", [] {
        GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
        GameObject* strip = UI::CreateUIObject("Strip", canvas->transform());
        strip->AddComponent<ToolPanel>();
        GameObject* row = UI::CreateUIObject("Row", strip->transform());
        GameObject::Create("Leftover", row->transform());
        auto lookup = std::make_shared<Texture2D>(250, 5, TextureFormat::RGBA32);
        // Red holds the column, green the row.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 250; ++x) lookup->SetPixel(x, y, {x / 255.0f, y / 255.0f, 0.5f, 1.0f});
        auto* setup = strip->AddComponent<PaintColorsSetup>();
        setup->_ColorLookupTexutre = lookup;
        setup->_ColorToolButtonTemplate = GameToolPanels::ColorButtonTemplate();
        setup->_ColorButtonContainer = row->transform();
        setup->_NumberOfColors = 8;
    });
    app.Boot("Colors");
    app.StepFrames(2);
    Transform* row = FindObjectByPath("Canvas/Strip/Row")->transform();
    ASSERT_EQ(row->childCount(), 8) << "the container's earlier child stays";
    const int columns[] = {0, 31, 62, 93, 124, 155, 186, 217};
    for (int i = 0; i < 8; ++i) {
        auto* button = row->GetChild(i)->gameObject()->GetComponent<ColorToolButton>();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(row->GetChild(i)->gameObject()->name(), "Color" + std::to_string(i));
        EXPECT_EQ(static_cast<int>(std::lround(button->color().r * 255.0f)), columns[i]) << "colour " << i;
        EXPECT_EQ(static_cast<int>(std::lround(button->color().g * 255.0f)), 2) << "colour " << i;
        EXPECT_EQ(button->_ColorImage->color, button->color());
    }
}

// Toggle buttons in a scene of the test's own; each shows an object while active.
struct ToggleScene {
    struct Member {
        const char* name;
        const char* id;
        bool activeOnStart;
    };
    HeadlessApp app;
    explicit ToggleScene(std::vector<Member> members) {
        app.world().RegisterScene("Toggles", [members] { Build(members); });
        app.world().RegisterScene("Others", [] { Build({{"Other", "g", false}}); });
        app.Boot("Toggles");
        app.StepFrames(2);
    }
    static void Build(const std::vector<Member>& members) {
        GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
        for (const Member& member : members) {
            GameObject* go = UI::CreateUIObject(member.name, canvas->transform());
            auto* highlight = go->AddComponent<Image>();
            GameObject* shown = UI::CreateUIObject("Shown", go->transform());
            auto* toggle = go->AddComponent<CarvingToolToggle>();
            toggle->ID = member.id;
            toggle->activeOnStart = member.activeOnStart;
            toggle->_ObjectToActivate = shown;
            toggle->_ActiveImage = highlight;
        }
    }
    static bool Active(const std::string& name) {
        GameObject* shown = FindObjectByPath("Canvas/" + name + "/Shown");
        GameObject* go = FindObjectByPath("Canvas/" + name);
        return shown->activeSelf() && go->GetComponent<Image>()->enabled();
    }
};

TEST(ToggleButton, TwoActiveOnStartAreBothActiveAndTheFirstTapDeactivatesOnlyTheFirstListed) {
    ToggleScene scene({{"A", "g", true}, {"B", "g", true}, {"C", "g", false}, {"D", "h", true}});
    EXPECT_TRUE(ToggleScene::Active("A"));
    EXPECT_TRUE(ToggleScene::Active("B"));
    EXPECT_FALSE(ToggleScene::Active("C"));
    EXPECT_TRUE(ToggleScene::Active("D"));
    ASSERT_TRUE(scene.app.Tap("Canvas/C"));
    EXPECT_FALSE(ToggleScene::Active("A"));
    EXPECT_TRUE(ToggleScene::Active("B")) << "the tap deactivated more than the first listed";
    EXPECT_TRUE(ToggleScene::Active("C"));
    EXPECT_TRUE(ToggleScene::Active("D")) << "another group was touched";
    // Within a group of one active button, tapping it keeps it active.
    ASSERT_TRUE(scene.app.Tap("Canvas/D"));
    EXPECT_TRUE(ToggleScene::Active("D"));
    EXPECT_EQ(ToggleButton::currentActives().size(), 3u);
}

// The list outlives the scene; the next toggle button to start drops the
// buttons of the scene that went.
TEST(ToggleButton, TheActiveListKeepsAcrossALoadAndDropsTheButtonsThatWent) {
    ToggleScene scene({{"A", "g", true}, {"D", "h", true}});
    ASSERT_EQ(ToggleButton::currentActives().size(), 2u);
    SceneManager::LoadScene("Others");
    scene.app.StepFrames(2);
    EXPECT_TRUE(ToggleButton::currentActives().empty());
    ASSERT_TRUE(scene.app.Tap("Canvas/Other"));
    ASSERT_EQ(ToggleButton::currentActives().size(), 1u);
    EXPECT_TRUE(ToggleScene::Active("Other"));
}

}  // namespace

// Every screen of the game in every language and at every screen shape
// (upright, on its side, and a tall phone with a notch): each localised label
// has a text in every language, and that text fits the label's rectangle at
// the smallest size best fit may choose, without a word broken across lines.
// The same holds for the texts that code writes into labels (messages,
// statuses, texts built from a number, counts). Hidden screens and popups
// (the shop, the settings and message popups, the loading overlay, the game
// scene's stages and complete panel, the Shelf's large view) are shown for
// the measurement. A second walk asks that every label's letters stand clear
// of the pictures beside it and of the controls drawn over it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "data/Constants.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/PersonalUtility.h"
#include "localization/Localization.h"
#include "platform/input.h"
#include "localization/LocalizationComponent.h"
#include "scenes/GameLanguages.h"
#include "scenes/GameRegistry.h"
#include "showcase/Shelf.h"
#include "tests/data/DataTestSupport.h"
#include "tests/showcase/TurnedPiece.h"
#include "tests/ui/ScreenShapes.h"

namespace {

using Shape = ScreenShape;

// What code writes into a label: a key of the table (shown in the language),
// a key with "{0}" and the widest value it takes, or a text shown as it is.
enum class Kind { Key, Formatted, Verbatim };
struct Written {
    const char* scene;    // where the label is; "" for the persistent popups of every scene
    const char* pathEnd;  // the end of the label's path
    Kind kind;
    const char* text;
    const char* value = "";
};
const Written kWritten[] = {
    {"", "InfoBox/SafeArea/Panel/Message", Kind::Key, "Not enough coins!"},
    {"", "InfoBox/SafeArea/Panel/Message", Kind::Key, "Problem with ad provider."},
    {"", "InfoBox/SafeArea/Panel/Message", Kind::Key, "Failed to show ad. Try again later."},
    {"", "InfoBox/SafeArea/Panel/Message", Kind::Key, "No video available right now."},
    {"", "VibrationButton/Status", Kind::Key, "ON"},
    {"", "VibrationButton/Status", Kind::Key, "OFF"},
    {"Shelf", "LargeView/Status", Kind::Key, "This piece keeps no replay"},
    {"Shelf", "LargeView/Status", Kind::Key, "Export failed"},
    {"Shelf", "LargeView/Status", Kind::Formatted, "Saved to {0}",
     "/data/user/0/com.spindle.game/files/exports/level_88.stl\n/data/user/0/com.spindle.game/files/exports/level_88.obj"},
    {"Shelf", "LargeView/Status", Kind::Formatted, "Replay {0}x", "4"},
    {"Shelf", "LargeView/Title", Kind::Formatted, "Level {0}", "88"},
    {"Shelf", "Piece1/Level", Kind::Formatted, "Level {0}", "88"},
    {"SampleScene", "Ribbon/Title", Kind::Formatted, "Level {0}", "88"},
    {"SampleScene", "Match/Text", Kind::Formatted, "Match {0}%", "100"},
    {"SampleScene", "HintCard/Line", Kind::Key, "Tap a tool"},
    {"SampleScene", "HintCard/Line", Kind::Key, "Drag up into the wood"},
    {"SampleScene", "HintCard/Line", Kind::Key, "Follow the dashed line"},
    {"SampleScene", "HintCard/Line", Kind::Key, "Rub the smoother along the wood"},
    {"SampleScene", "HintCard/Line", Kind::Key, "Polish the wood until it shines"},
    {"SampleScene", "HintCard/Line", Kind::Key, "Pick a colour and brush the wood"},
    {"SampleScene", "HintCard/Line", Kind::Key, "The wood is back above the line: carve it down again"},
    {"SampleScene", "RestartLevelButtons/StarRule", Kind::Formatted, "More than {0}% earns a star", "70"},
    {"LevelSelect", "StarTally/Count", Kind::Verbatim, "999/999"},
    {"SampleScene", "LevelBadge/LevelText", Kind::Verbatim, "88"},
    {"LevelSelect", "Level1/Number", Kind::Verbatim, "88"},
    {"SampleScene", "Card/Percentage", Kind::Verbatim, "100%"},
    {"SampleScene", "Title/Step", Kind::Verbatim, "4 / 4"},
    {"LevelSelect", "Level1/Technique/Plate/Text", Kind::Key, "New: taper"},
    {"SampleScene", "Technique/Plate/Text", Kind::Key, "New: taper"},
    {"LevelSelect", "Level1/Technique/Plate/Text", Kind::Key, "New: bead"},
    {"SampleScene", "Technique/Plate/Text", Kind::Key, "New: bead"},
    {"LevelSelect", "Level1/Technique/Plate/Text", Kind::Key, "New: cove"},
    {"SampleScene", "Technique/Plate/Text", Kind::Key, "New: cove"},
    {"LevelSelect", "Level1/Technique/Plate/Text", Kind::Key, "New: shoulder"},
    {"SampleScene", "Technique/Plate/Text", Kind::Key, "New: shoulder"},
    {"LevelSelect", "Level1/Technique/Plate/Text", Kind::Key, "New: fillet"},
    {"SampleScene", "Technique/Plate/Text", Kind::Key, "New: fillet"},
    {"LevelSelect", "Level1/Technique/Plate/Text", Kind::Key, "New: tenon"},
    {"SampleScene", "Technique/Plate/Text", Kind::Key, "New: tenon"},
    {"LevelSelect", "Level1/Technique/Plate/Text", Kind::Key, "New: V-groove"},
    {"SampleScene", "Technique/Plate/Text", Kind::Key, "New: V-groove"},
    {"LevelSelect", "Level1/Technique/Plate/Text", Kind::Key, "New: ogee"},
    {"SampleScene", "Technique/Plate/Text", Kind::Key, "New: ogee"},
};

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool RunsWordsTogether(char32_t c) {
    return (c >= 0x2E80 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

// Whether a line of the laid-out label ends inside a word: the text goes on
// after the line's last glyph with neither a space nor a new line between,
// and the two letters belong to a script that spaces its words. Read from
// the glyphs, so it does not take the layout's word for it.
bool BreaksAWord(const TextLayout& layout, const std::string& utf8) {
    std::u32string text;
    for (char32_t c : DecodeUtf8(utf8))
        if (c != U'\r') text.push_back(c);
    std::size_t at = 0;  // the position in `text` of the next glyph
    for (std::size_t g = 0; g < layout.glyphs.size(); ++g) {
        while (at < text.size() && text[at] != layout.glyphs[g].codepoint) ++at;  // spaces and new lines dropped
        const bool lastOfLine = g + 1 < layout.glyphs.size() && layout.glyphs[g + 1].pen.y != layout.glyphs[g].pen.y;
        if (lastOfLine && at + 1 < text.size()) {
            const char32_t before = text[at], after = text[at + 1];
            if (after != U' ' && after != U'\n' && !RunsWordsTogether(before) && !RunsWordsTogether(after))
                return true;
        }
        ++at;
    }
    return false;
}

void ShowAll(Transform* t) {
    if (!t->gameObject()->activeSelf()) t->gameObject()->SetActive(true);
    for (Transform* child : t->children()) ShowAll(child);
}

std::string SizeOf(Text* label) {
    Vector2 size = static_cast<RectTransform*>(label->transform())->size();
    return std::to_string(static_cast<int>(size.x)) + " x " + std::to_string(static_cast<int>(size.y));
}

// How far, in window pixels, a label's letters keep from a picture beside
// it or a control drawn over it: closer, they read as touching it.
constexpr float kClearance = 4.0f;

std::string Describe(Rect r) {
    char text[96];
    std::snprintf(text, sizeof text, "%.1f x %.1f at (%.1f, %.1f)", r.width, r.height, r.x, r.y);
    return text;
}

bool Overlaps(Rect a, Rect b, float margin) {
    return a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0 && a.x < b.xMax() + margin &&
           b.x < a.xMax() + margin && a.y < b.yMax() + margin && b.y < a.yMax() + margin;
}

Rect Intersect(Rect a, Rect b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.xMax(), b.xMax()) - x), std::max(0.0f, std::min(a.yMax(), b.yMax()) - y)};
}

// `r` cut to the rectangles of the masks above `t`: what of it is drawn.
Rect Clipped(Transform* t, Rect r) {
    for (Transform* up = t->parent(); up; up = up->parent())
        if (up->gameObject()->GetComponent<RectMask2D>())
            r = Intersect(r, static_cast<RectTransform*>(up)->screenRect());
    return r;
}

// The box of the letters a label draws, in window pixels (each glyph from
// its pen by its advance, from the descent to the ascent).
Rect InkOf(Text* label) {
    auto* rect = static_cast<RectTransform*>(label->transform());
    const TextLayout& layout = label->Layout(rect->size());
    const Rect screen = rect->screenRect();
    if (layout.glyphs.empty() || rect->size().x <= 0 || rect->size().y <= 0) return {};
    const float sx = screen.width / rect->size().x, sy = screen.height / rect->size().y;
    const Font& font = label->fontOrDefault();
    const float size = static_cast<float>(layout.fontSize);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const TextLayout::Glyph& g : layout.glyphs) {
        x0 = std::min(x0, g.pen.x);
        x1 = std::max(x1, g.pen.x + font.Advance(g.codepoint, size));
        y0 = std::min(y0, g.pen.y - font.Descent(size));
        y1 = std::max(y1, g.pen.y + font.Ascent(size));
    }
    return Clipped(label->transform(), {screen.x + x0 * sx, screen.y + y0 * sy, (x1 - x0) * sx, (y1 - y0) * sy});
}

// What an image draws of its rectangle: a picture that keeps its aspect is
// centred in it at the largest size that fits.
Rect PictureOf(Image* image) {
    Rect r = static_cast<RectTransform*>(image->transform())->screenRect();
    if (image->preserveAspect && image->sprite && image->sprite->rect().height > 0 && r.height > 0) {
        const float aspect = image->sprite->rect().width / image->sprite->rect().height;
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
        } else {
            const float h = r.width / aspect;
            r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
        }
    }
    return Clipped(image->transform(), r);
}

bool Seen(Graphic* g) { return g->isActiveAndEnabled() && g->EffectiveColor().a > 0.01f; }

bool TakesTaps(GameObject* go) {
    bool takes = false;
    go->ForEachComponent([&](Component* c) {
        if (auto* handler = dynamic_cast<ITapHandler*>(c))
            takes = takes || (c->isActiveAndEnabled() && handler->IsInteractable());
    });
    return takes;
}

bool IsBelow(Transform* t, Transform* ancestor) {
    for (Transform* up = t; up; up = up->parent())
        if (up == ancestor) return true;
    return false;
}

struct Screen {
    std::string scene;
    Shape shape;
};
void PrintTo(const Screen& s, std::ostream* out) { *out << s.scene << " " << s.shape.name; }

class EveryScreenTest : public DataFolderTest, public ::testing::WithParamInterface<Screen> {
protected:
    void Start() {
        const Screen& screen = GetParam();
        app = std::make_unique<HeadlessApp>(1.0f / 60.0f, screen.shape.width, screen.shape.height);
        app->world().SetSafeArea(screen.shape.safe);
        // Pieces on the Shelf, so that its grid and large view have labels to show.
        for (int level = 1; level <= 3; ++level) Shelf::OfferPiece(TurnedPiece(level, level));
        RegisterGame(GameStart{});
        ASSERT_TRUE(app->world().Boot(screen.scene, PreludeFor(screen.scene)));
        app->StepFrames(3);
    }
    void TearDown() override {
        app.reset();
        Localization::ResetForTests();
        DataFolderTest::TearDown();
    }
    // Every object of the scene and the persistent ones.
    static std::vector<Transform*> Roots() {
        std::vector<Transform*> roots;
        for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) roots.push_back(root->transform());
        for (GameObject* root : SceneManager::GetPersistentScene().GetRootGameObjects())
            roots.push_back(root->transform());
        return roots;
    }
    static void LayOut() {
        for (Canvas* canvas : FindObjectsOfType<Canvas>(FindInactive::Exclude))
            LayoutRebuilder::ForceRebuildLayoutImmediate(static_cast<RectTransform*>(canvas->transform()));
    }
    // Whether `label`'s current text fits its rectangle with no word broken.
    static void ExpectFits(Text* label) {
        const TextLayout& layout = label->Layout(static_cast<RectTransform*>(label->transform())->size());
        const std::string where = label->gameObject()->Path();
        EXPECT_FALSE(BreaksAWord(layout, label->text())) << where << ": \"" << label->text() << "\" breaks a word at size "
                                        << layout.fontSize << " in " << SizeOf(label);
        EXPECT_TRUE(layout.fits) << where << ": \"" << label->text() << "\" does not fit " << SizeOf(label)
                                 << " at size " << layout.fontSize;
    }
    std::unique_ptr<HeadlessApp> app;
};

TEST_P(EveryScreenTest, EveryLabelAndWrittenTextFitsInEveryLanguageWithoutABrokenWord) {
    Start();
    for (Transform* root : Roots()) ShowAll(root);
    app->StepFrames(1);
    std::vector<LocalizationComponent*> labels;
    std::vector<std::pair<Text*, const Written*>> written;
    for (Transform* root : Roots()) {
        for (Text* text : PersonalUtility::FindComponentsInHierarchyTopDown<Text>(root)) {
            auto* component = text->gameObject()->GetComponent<LocalizationComponent>();
            if (component && !component->Key.empty()) labels.push_back(component);
            for (const Written& w : kWritten)
                if (EndsWith(text->gameObject()->Path(), w.pathEnd)) written.emplace_back(text, &w);
        }
    }
    EXPECT_FALSE(labels.empty());
    // Each written text of this scene has found its label (a renamed label
    // would silently leave its texts unmeasured).
    for (const Written& w : kWritten) {
        if (std::string(w.scene) != "" && w.scene != GetParam().scene) continue;
        bool found = false;
        for (auto [label, entry] : written) found = found || entry == &w;
        EXPECT_TRUE(found) << "no label ends in " << w.pathEnd << " for \"" << w.text << "\"";
    }
    for (const GameLanguage& language : GameLanguages()) {
        SCOPED_TRACE(language.id);
        Localization::SetLanguage(language.id);
        app->StepFrames(1);
        LayOut();
        for (LocalizationComponent* component : labels) {
            Text* label = component->GetComponent<Text>();
            std::optional<std::string> text = Localization::GetText(component->Key);
            EXPECT_TRUE(text && !text->empty())
                << label->gameObject()->Path() << ": no text for \"" << component->Key << "\"";
            ExpectFits(label);
        }
        for (auto [label, w] : written) {
            // What goes back afterwards: a localised label's key (its shown
            // text would become its key), else the text it showed.
            auto* localised = label->GetComponent<LocalizationComponent>();
            const std::string before = localised && !localised->Key.empty() ? localised->Key : label->text();
            if (w->kind == Kind::Key) {
                label->SetText(w->text);
                app->StepFrames(1);
                EXPECT_EQ(label->text(), Localization::GetText(w->text).value_or("(none)"))
                    << label->gameObject()->Path();
            } else if (w->kind == Kind::Formatted) {
                EXPECT_TRUE(Localization::GetText(w->text)) << w->text;
                Localization::SetFormatted(label, w->text, w->value);
            } else {
                label->SetText(w->text);
            }
            LayOut();
            ExpectFits(label);
            label->SetText(before);
            app->StepFrames(1);
        }
    }
}

// The hidden objects of a screen are its popups, stages and alternatives
// (a price or a check mark): each is a layer of its own, shown at its own
// time, so only a label and a picture or control of one layer are compared.
TEST_P(EveryScreenTest, EveryLabelStandsClearOfThePicturesBesideItAndTheControlsOverIt) {
    Start();
    std::map<Transform*, int> order;  // drawing order: later is drawn over earlier
    std::map<Transform*, Transform*> layer;
    std::vector<Transform*> all;
    std::function<void(Transform*, Transform*)> walk = [&](Transform* t, Transform* in) {
        if (!t->gameObject()->activeSelf()) in = t;
        order[t] = static_cast<int>(all.size());
        layer[t] = in;
        all.push_back(t);
        for (Transform* child : t->children()) walk(child, in);
    };
    for (Transform* root : Roots()) walk(root, root);
    for (Transform* root : Roots()) ShowAll(root);
    app->StepSeconds(1.0f);  // controls that pop in have reached their size
    std::vector<Text*> labels;
    std::vector<RectTransform*> controls;
    for (Transform* t : all) {
        if (auto* label = t->gameObject()->GetComponent<Text>()) labels.push_back(label);
        if (auto* rect = RectTransform::Of(t); rect && TakesTaps(t->gameObject())) controls.push_back(rect);
    }
    // A row that scrolls sideways is looked at resting on each of its items
    // in turn (a step or a fling ends with an item in the middle): whatever
    // passes under a control fixed over the row is seen.
    std::vector<std::pair<ScrollRect*, std::vector<float>>> rows;
    std::size_t steps = 1;
    LayOut();
    for (Transform* t : all) {
        auto* list = t->gameObject()->GetComponent<ScrollRect>();
        if (!list || !list->horizontal || !list->content) continue;
        list->SetHorizontalNormalizedPosition(0.0f);
        LayOut();
        const Rect view = static_cast<RectTransform*>(list->transform())->screenRect();
        const Rect content = list->content->screenRect();
        std::vector<float> rests;
        for (Transform* item : list->content->children()) {
            const Rect r = static_cast<RectTransform*>(item)->screenRect();
            const float range = content.width - view.width;
            if (item->gameObject()->activeSelf() && range > 0)
                rests.push_back(std::clamp((r.x + r.width * 0.5f - content.x - view.width * 0.5f) / range, 0.0f, 1.0f));
        }
        steps = std::max(steps, rests.size());
        rows.emplace_back(list, rests);
    }
    for (const GameLanguage& language : GameLanguages()) {
        Localization::SetLanguage(language.id);
        for (std::size_t step = 0; step < steps; ++step) {
            SCOPED_TRACE(language.id + (rows.empty() ? "" : ", the rows resting on item " + std::to_string(step + 1)));
            for (auto& [list, rests] : rows)
                if (!rests.empty()) list->SetHorizontalNormalizedPosition(rests[std::min(step, rests.size() - 1)]);
            app->StepFrames(1);
            LayOut();
            for (Text* label : labels) {
                if (!Seen(label) || label->text().empty()) continue;
                Transform* at = label->transform();
                const Rect ink = InkOf(label);
                for (Transform* sibling : at->parent()->children()) {
                    auto* image = sibling->gameObject()->GetComponent<Image>();
                    if (sibling == at || !image || !Seen(image) || layer[sibling] != layer[at]) continue;
                    // A picture larger than the letters is a ground or artwork
                    // drawn with them, not a neighbour.
                    const Rect picture = PictureOf(image);
                    if (picture.width * picture.height > ink.width * ink.height) continue;
                    EXPECT_FALSE(Overlaps(ink, picture, kClearance))
                        << at->gameObject()->Path() << ": \"" << label->text() << "\" (" << Describe(ink)
                        << ") runs into the picture " << sibling->gameObject()->name() << " (" << Describe(picture)
                        << ")";
                }
                for (RectTransform* control : controls) {
                    if (order[control] < order[at] || layer[control] != layer[at] || IsBelow(at, control)) continue;
                    const Rect over = Clipped(control, control->screenRect());
                    EXPECT_FALSE(Overlaps(ink, over, kClearance))
                        << at->gameObject()->Path() << ": \"" << label->text() << "\" (" << Describe(ink)
                        << ") lies under the control " << control->gameObject()->Path() << " (" << Describe(over)
                        << ")";
                }
            }
        }
    }
}

std::vector<Screen> EveryScreen() {
    std::vector<Screen> screens;
    for (const Shape& shape : kScreenShapes)
        for (const std::string& scene : {std::string("Splash"), Constants::Scene_MainMenu, Constants::Scene_LevelSelect,
                                         Constants::Scene_Game, std::string("Shelf")})
            screens.push_back({scene, shape});
    return screens;
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryScreenTest, ::testing::ValuesIn(EveryScreen()),
                         [](const auto& info) { return info.param.scene + info.param.shape.name; });

}  // namespace

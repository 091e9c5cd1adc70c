#include "scenes/GameToolPanels.h"

#include <iterator>

#include "menus/BasicToolButton.h"
#include "menus/ColorToolButton.h"
#include "menus/PaintColorsSetup.h"
#include "menus/ScrollController.h"
#include "menus/ToolPanel.h"
#include "platform/animation.h"
#include "platform/texture.h"
#include "scenes/MenuLayout.h"
#include "scenes/ToolChoiceMark.h"
#include "scenes/UiKit.h"

namespace {

constexpr Color kIdle{0.93f, 0.89f, 0.80f, 1.0f};
constexpr Color kChosen{1.0f, 0.78f, 0.30f, 1.0f};
constexpr Color kVeil{0.10f, 0.08f, 0.07f, 0.55f};
constexpr Color kRim{0.96f, 0.92f, 0.84f, 1.0f};
constexpr Color kOutline{0.16f, 0.13f, 0.11f, 1.0f};
constexpr Color kArrow{0.30f, 0.26f, 0.22f, 0.92f};

constexpr float kToolButton = 160.0f;
constexpr float kToolSpacing = 16.0f;
constexpr float kArrowWidth = 150.0f;
// Room at both ends of a tool strip's row: three buttons stand where they
// would if they fitted centred, clear of the stage's title, when the strip
// starts at its left end.
constexpr float kToolRowPadding = 30.0f;
constexpr float kColorButton = 96.0f;
constexpr float kColorSpacing = 24.0f;
// Six colours every player has, six more for coins, each dearer than the last.
constexpr int kPaintColors = 12;
constexpr int kFreePaintColors = 6;
constexpr int kFirstColorPrice = 150;
constexpr int kColorPriceStep = 50;

using UiKit::RectOf;

struct AreaLook {
    const char* name;  // the tap path's part
    const char* category;
    const char* title;
};
constexpr AreaLook kAreas[] = {
    {"Carve", "Chisel", "Carve"},
    {"Smooth", "Smoother", "Smooth"},
    {"Polish", "Polisher", "Polish"},
    {"Paint", "Paint", "Paint"},
};

GameObject* AddPicture(const char* name, Transform* parent, const char* sprite, Color color) {
    GameObject* go = UI::CreateUIObject(name, parent);
    Image* image = UiKit::AddImage(go, sprite ? Resources::LoadSprite(sprite) : nullptr, color, false);
    image->preserveAspect = true;
    return go;
}

// Full opacity over the middle of the strip, fading towards its ends.
AnimationCurve StripFade() {
    AnimationCurve curve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.6f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.3f, 0.0f, 0.0f}});
    return curve;
}

enum class Side { Left, Right };

// An arrow over one end of the strip, drawn over its buttons. The left one
// brings the buttons on the left into view, the right one those on the right.
GameObject* AddArrow(ScrollController* steps, Side side, float height) {
    const bool left = side == Side::Left;
    GameObject* go = UI::CreateUIObject(left ? "LeftArrow" : "RightArrow", steps->transform());
    // Wide enough for a fingertip on its side too, where the area is shown smaller.
    RectOf(go)->AnchorAt({left ? 0.0f : 1.0f, 0.5f}, {0, 0}, {kArrowWidth, height});
    UiKit::AddImage(go, UiKit::ButtonSprite(), kArrow, true);
    Ref<ScrollController> target(steps);
    go->AddComponent<Button>()->onClick.Subscribe([target, left] {
        if (!target) return;
        if (left)
            target->MoveHorizontalRight();
        else
            target->MoveHorizontalLeft();
    });
    GameObject* icon = AddPicture("Icon", go->transform(),
                                  left ? "sprites/toolpanel/arrow_left.png" : "sprites/toolpanel/arrow_right.png",
                                  Color::White());
    RectOf(icon)->StretchToParent(8, 8, 8, 8);
    go->SetActive(false);
    return go;
}

// Whether a press between a strip's buttons belongs to the strip (it can
// scroll it) or passes to the lathe (a drag of the tool may start there).
enum class StripGaps { TakePresses, PassPresses };

// A tool panel on a scroll strip with its centre and fade points and a
// centred row of buttons. The panel is on the strip itself, so it is the
// nearest panel above each of its buttons. A drag that starts on a button
// scrolls the strip either way.
ToolPanel* AddPanel(Transform* area, const char* name, Vector2 anchor, Vector2 position, Vector2 size,
                    float spacing, float button, StripGaps gaps, float padding = 0.0f) {
    GameObject* stripObject = UI::CreateUIObject(name, area);
    RectOf(stripObject)->AnchorAt(anchor, position, size);
    UiKit::AddImage(stripObject, nullptr, {0, 0, 0, 0}, gaps == StripGaps::TakePresses);
    stripObject->AddComponent<RectMask2D>();
    auto* strip = stripObject->AddComponent<ScrollRect>();
    strip->horizontal = true;
    strip->vertical = false;

    GameObject* row = UI::CreateUIObject("Row", stripObject->transform());
    RectOf(row)->AnchorAt({0.5f, 0.5f}, {0, 0}, {0, size.y});
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->padding.left = padding;
    layout->padding.right = padding;
    layout->childAlignment = TextAnchor::MiddleCenter;
    row->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    strip->content = RectOf(row);

    GameObject* centre = UI::CreateUIObject("CenterPoint", stripObject->transform());
    RectOf(centre)->AnchorAt({0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* edge = UI::CreateUIObject("EdgePoint", stripObject->transform());
    RectOf(edge)->AnchorAt({1.0f, 0.5f}, {-button * 0.5f, 0}, {0, 0});

    auto* panel = stripObject->AddComponent<ToolPanel>();
    panel->CenterPoint = centre->transform();
    panel->EdgePoint = edge->transform();
    panel->AlphaCurve = StripFade();
    panel->_ScrollRect = strip;
    panel->_ContentsRect = RectOf(row);
    auto* steps = stripObject->AddComponent<ScrollController>();
    panel->_LeftArrow = AddArrow(steps, Side::Left, size.y);
    panel->_RightArrow = AddArrow(steps, Side::Right, size.y);
    return panel;
}

void AddStageTitle(Transform* area, int step, const char* title) {
    GameObject* heading = UI::CreateUIObject("Title", area);
    RectOf(heading)->AnchorAt({0.0f, 0.5f}, {24, 0}, {200, 180});
    Text* stage = UiKit::AddText(heading->transform(), "Step",
                                 std::to_string(step) + " / " + std::to_string(std::size(kAreas)), 36, kIdle,
                                 FontStyle::Normal, UiKit::TextKind::Verbatim);
    RectOf(stage->gameObject())->AnchorAt({0.5f, 1.0f}, {0, -20}, {200, 50});
    Text* label = UiKit::AddText(heading->transform(), "Name", title, 56, kChosen, FontStyle::Bold);
    RectOf(label->gameObject())->AnchorAt({0.5f, 0.0f}, {0, 30}, {200, 80});
}

// The paint colours: a row of dots above the paint area, with nothing
// behind them that would hide the tool at the tool point. On its side the
// waiting brush's handle reaches down through the middle of that row, so
// the row moves right of it, its left end clear of the handle.
void AddPaintColors(Transform* area, MenuLayout* layout) {
    constexpr Vector2 kRow{900, 130};
    ToolPanel* panel = AddPanel(area, "Colors", {0.5f, 1.0f}, {0, 140}, kRow, kColorSpacing, kColorButton,
                                StripGaps::PassPresses);
    // By the row's centre: 10 units above the area upright; on its side,
    // larger (the canvas is shown smaller there, and a dot must stay a
    // fingertip wide), its left end 40 units right of the area's middle,
    // where the brush waits.
    const float y = 140.0f - kRow.y * 0.5f;
    constexpr float kLandscapeScale = 1.6f;
    layout->Place(RectOf(panel->gameObject()), {{0.5f, 1.0f}, {0, y}, 1.0f},
                  {{0.5f, 1.0f}, {40.0f + kRow.x * 0.5f * kLandscapeScale, 10.0f + kRow.y * 0.5f * kLandscapeScale},
                   kLandscapeScale});
    auto* setup = panel->gameObject()->AddComponent<PaintColorsSetup>();
    setup->_ColorLookupTexutre = Resources::LoadTexture("sprites/toolpanel/paint_colors_all.png");
    setup->_ColorToolButtonTemplate = GameToolPanels::ColorButtonTemplate();
    setup->_ColorButtonContainer = panel->_ContentsRect.Get();
    setup->_NumberOfColors = kPaintColors;
    setup->_FreeColors = kFreePaintColors;
    setup->_FirstColorPrice = kFirstColorPrice;
    setup->_ColorPriceStep = kColorPriceStep;
}

}  // namespace

namespace GameToolPanels {

Template ToolButtonTemplate() {
    return Template("ToolButton", [](Transform* parent) {
        GameObject* go = UI::CreateUIObject("ToolButton", parent);
        RectOf(go)->sizeDelta = {kToolButton, kToolButton};
        Image* plate = UiKit::AddImage(go, UiKit::ButtonSprite(), kIdle, true);
        go->AddComponent<CanvasGroup>();
        auto* button = go->AddComponent<BasicToolButton>();
        GameObject* chosen = AddPicture("Chosen", go->transform(), "sprites/toolpanel/ring.png", kChosen);
        RectOf(chosen)->StretchToParent(-10, -10, -10, -10);
        chosen->SetActive(false);
        GameObject* icon = AddPicture("Icon", go->transform(), nullptr, Color::White());
        RectOf(icon)->StretchToParent(14, 14, 14, 14);
        button->toolImage = icon->GetComponent<Image>();
        // Locked: the tool dimmed under a veil, the lock in its corner.
        GameObject* lock = UI::CreateUIObject("Lock", go->transform());
        RectOf(lock)->StretchToParent();
        GameObject* veil = UI::CreateUIObject("Veil", lock->transform());
        RectOf(veil)->StretchToParent();
        UiKit::AddImage(veil, UiKit::ButtonSprite(), kVeil, false);
        GameObject* badge = AddPicture("Badge", lock->transform(), "sprites/ui/lock.png", Color::White());
        RectOf(badge)->AnchorAt({1.0f, 0.0f}, {-8, 8}, {64, 64});
        lock->SetActive(false);
        button->lockObject = lock;
        auto* mark = go->AddComponent<ToolChoiceMark>();
        mark->_Mark = chosen;
        mark->_Plate = plate;
        mark->_Idle = kIdle;
        mark->_Chosen = kChosen;
        return go;
    });
}

Template ColorButtonTemplate() {
    return Template("ColorButton", [](Transform* parent) {
        GameObject* go = UI::CreateUIObject("ColorButton", parent);
        RectOf(go)->sizeDelta = {kColorButton, kColorButton};
        // A dark outline and a pale rim round the colour: every colour reads
        // on a dark background and on a light one.
        UiKit::AddImage(go, Resources::LoadSprite("sprites/ui/circle.png"), kOutline, true);
        go->AddComponent<CanvasGroup>();
        auto* button = go->AddComponent<ColorToolButton>();
        GameObject* rim = AddPicture("Rim", go->transform(), "sprites/ui/circle.png", kRim);
        RectOf(rim)->StretchToParent(4, 4, 4, 4);
        GameObject* swatch = AddPicture("Swatch", go->transform(), "sprites/ui/circle.png", Color::White());
        RectOf(swatch)->StretchToParent(11, 11, 11, 11);
        button->_ColorImage = swatch->GetComponent<Image>();
        GameObject* chosen = AddPicture("Chosen", go->transform(), "sprites/toolpanel/ring.png", kChosen);
        RectOf(chosen)->StretchToParent(-14, -14, -14, -14);
        chosen->SetActive(false);
        // On sale: the colour dimmed, a small lock on top and the price under it.
        GameObject* lock = UI::CreateUIObject("Lock", go->transform());
        RectOf(lock)->StretchToParent();
        GameObject* veil = AddPicture("Veil", lock->transform(), "sprites/ui/circle.png", kVeil);
        RectOf(veil)->StretchToParent(11, 11, 11, 11);
        GameObject* badge = AddPicture("Badge", lock->transform(), "sprites/ui/lock.png", Color::White());
        RectOf(badge)->AnchorAt({0.5f, 0.5f}, {0, 12}, {44, 44});
        Text* price = UiKit::AddText(lock->transform(), "Price", "", 28, Color::White(), FontStyle::Bold,
                                     UiKit::TextKind::Verbatim);
        RectOf(price->gameObject())->AnchorAt({0.5f, 0.5f}, {0, -22}, {90, 34});
        lock->SetActive(false);
        button->lockObject = lock;
        button->_PriceText = price;
        auto* mark = go->AddComponent<ToolChoiceMark>();
        mark->_Mark = chosen;
        return go;
    });
}

std::vector<StageArea> Build(Transform* canvas, MenuLayout* layout) {
    std::vector<StageArea> areas;
    int step = 0;
    for (const AreaLook& look : kAreas) {
        GameObject* area = UI::CreateUIObject(look.name, canvas);
        RectOf(area)->AnchorAt({0.5f, 0.0f}, {0, 130}, {1060, 220});
        UiKit::AddImage(area, UiKit::PanelSprite(), UiKit::kIconPlate, true);
        AddStageTitle(area->transform(), ++step, look.title);
        ToolPanel* panel = AddPanel(area->transform(), "Tools", {0.0f, 0.5f}, {244, 0}, {572, 190}, kToolSpacing,
                                    kToolButton, StripGaps::TakePresses, kToolRowPadding);
        panel->_CategoryName = look.category;
        panel->_ToolButtonTemplate = ToolButtonTemplate();
        if (std::string(look.name) == "Paint") AddPaintColors(area->transform(), layout);
        Button* next = UiKit::AddTextButton(area->transform(), "Next", "Next", {1.0f, 0.5f}, {-20, 0}, {210, 160});
        area->SetActive(false);
        areas.push_back({look.category, area, next});
    }
    return areas;
}

}  // namespace GameToolPanels

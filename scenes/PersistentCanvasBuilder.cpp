#include "scenes/PersistentCanvasBuilder.h"

#include <string>

#include "framework/DebugScreen.h"
#include "framework/InfoBox.h"
#include "framework/LoadingScreen.h"
#include "framework/PersistentCanvas.h"
#include "platform/texture.h"
#include "platform/ui.h"
#include "scenes/MenuLayout.h"
#include "scenes/PopupCard.h"
#include "scenes/ScreenFit.h"
#include "scenes/SettingsPopup.h"
#include "scenes/UiKit.h"

using namespace PopupCard;
using namespace UiKit;

namespace {

// Over every scene's canvas (those use order 0); the on-screen log between
// the two, so popups and the loading overlay cover it too.
constexpr int kSortingOrder = 100;
constexpr int kDebugSortingOrder = 90;

// The loading overlay hides the scene change almost wholly.
constexpr Color kCurtain{0.07f, 0.05f, 0.04f, 0.88f};
// Mid grey: both the white lines and the black ones read on it.
constexpr Color kLogBack{0.46f, 0.46f, 0.46f, 0.9f};

// Shown this much larger on the screen's side, where the canvas is drawn
// smaller: its OK button stays a fingertip tall.
constexpr float kInfoLandscapeScale = 1.6f;

void BuildInfoBox(Transform* canvas, MenuLayout* layout) {
    GameObject* layer = AddScreenLayer(canvas, "InfoBox", kBackdrop);
    auto* box = layer->AddComponent<InfoBox>();
    GameObject* panel = AddCard(layer, {860, 520});
    // Centred in the room above a bottom banner.
    for (const char* part : {"Shadow", "Panel"}) {
        RectTransform* rect = RectOf(ControlsOf(layer)->Find(part)->gameObject());
        layout->Place(rect, {{0.5f, 0.5f}, rect->anchoredPosition, 1.0f},
                      {{0.5f, 0.5f}, rect->anchoredPosition * kInfoLandscapeScale, kInfoLandscapeScale},
                      MenuLayout::Room::AboveBanner);
    }
    box->infoText = AddText(panel->transform(), "Message", "", 54, kInk, FontStyle::Normal, TextKind::Written);
    RectOf(box->infoText->gameObject())->StretchToParent(60, 200, 60, 60);
    box->infoText->resizeTextForBestFit = true;
    box->infoText->resizeTextMinSize = 30;
    box->infoText->resizeTextMaxSize = 54;
    Button* ok = AddTextButton(panel->transform(), "OkButton", "OK", {0.5f, 0.0f}, {0, 60}, {360, 120});
    ok->onClick.Subscribe([box] { box->HidePopup(); });
    layer->SetActive(false);
}

// Title, bar and message are stacked around the centre of the safe area: the title spans 40 to
// 160, the bar -22 to 22 and the message -145 to -55, so they don't overlap. Only the controls
// keep to the safe area; the curtain covers the whole screen.
void BuildLoadingScreen(Transform* canvas) {
    GameObject* layer = AddScreenLayer(canvas, "LoadingScreen", kCurtain);
    auto* screen = layer->AddComponent<LoadingScreen>();
    Transform* controls = ControlsOf(layer);
    Text* title = AddText(controls, "Title", "Loading", 76, kPale, FontStyle::Bold);
    RectOf(title->gameObject())->AnchorAt({0.5f, 0.5f}, {0, 100}, {900, 120});

    GameObject* track = UI::CreateUIObject("ProgressBar", controls);
    RectOf(track)->AnchorAt({0.5f, 0.5f}, {0, 0}, {720, 44});
    AddImage(track, Resources::LoadSprite("sprites/ui/bar_track.png"), Color::White(), false);
    GameObject* fill = UI::CreateUIObject("Fill", track->transform());
    RectOf(fill)->StretchToParent();
    screen->progressImage = AddImage(fill, Resources::LoadSprite("sprites/ui/bar_fill.png"), Color::White(), false);
    // The fill keeps the full size of the track and progress only changes how much of it is drawn:
    // a fillAmount of 0.25 shows 180 of the 720 units. It starts at 0 so the bar opens empty.
    screen->progressImage->type = Image::Type::Filled;
    screen->progressImage->fillMethod = Image::FillMethod::Horizontal;
    screen->progressImage->fillAmount = 0.0f;

    screen->loadingText = AddText(controls, "Message", "", 44, kPale, FontStyle::Normal, TextKind::Written);
    RectOf(screen->loadingText->gameObject())->AnchorAt({0.5f, 0.5f}, {0, -100}, {900, 90});
    layer->SetActive(false);
}

// One line of the on-screen log: wrapped, its height set from its text.
GameObject* BuildLogLine(Transform* parent) {
    GameObject* go = UI::CreateUIObject("Line", parent);
    go->AddComponent<LayoutElement>();
    Text* text = go->AddComponent<Text>();
    text->fontSize = 30;
    text->alignment = TextAnchor::UpperLeft;
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    text->verticalOverflow = VerticalWrapMode::Overflow;
    // A line takes no touches, so a drag that begins on text reaches the view's image behind it
    // and still scrolls the log.
    text->raycastTarget = false;
    return go;
}

}  // namespace

GameObject* BuildDebugScreen(DebugLog debugLog) {
    GameObject* canvas = ScreenFit::CreateCanvas("DebugScreen");
    canvas->GetComponent<Canvas>()->sortingOrder = kDebugSortingOrder;
    auto* screen = canvas->AddComponent<DebugScreen>();
    // This one flag also decides at the end whether the panel is shown. The canvas and its
    // DebugScreen stay active either way, so only the panel is hidden.
    screen->enableTesting = debugLog == DebugLog::On;
    screen->messageLog = true;
    screen->errorLog = true;
    screen->textTemplate = Template("DebugLine", BuildLogLine);

    // A strip across the top, under the game's top bar, above the lathe.
    GameObject* panel = UI::CreateUIObject("Panel", ScreenFit::AddSafeArea(canvas->transform()));
    // Anchored along the parent's top edge, so the width follows the safe area: a sizeDelta of -40
    // leaves 20 units free on each side. With the pivot at the top, the strip runs from 170 to 500
    // units below that edge.
    RectTransform* rect = RectOf(panel);
    rect->anchorMin = {0.0f, 1.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->pivot = {0.5f, 1.0f};
    rect->sizeDelta = {-40, 330};
    rect->anchoredPosition = {0, -170};
    AddImage(panel, PanelSprite(), kLogBack, true);
    // The developer's log stays in English.
    Text* title = AddText(panel->transform(), "Title", "Log", 34, Color::White(), FontStyle::Bold, TextKind::Verbatim);
    RectOf(title->gameObject())->AnchorAt({0.0f, 1.0f}, {24, -10}, {200, 60});
    title->alignment = TextAnchor::MiddleLeft;
    Button* clear = AddTextButton(panel->transform(), "ClearButton", "Clear", {1.0f, 1.0f}, {-14, -10}, {170, 64},
                                  TextKind::Verbatim);
    clear->GetComponentInChildren<Text>()->fontSize = 34;
    clear->onClick.Subscribe([screen] { screen->ClearLog_Button(); });

    GameObject* view = UI::CreateUIObject("View", panel->transform());
    // The 84 units left at the top hold the title, which reaches down to 70, and the Clear button,
    // which reaches to 74. The log lines get the remaining 232 of the panel's 330 units.
    RectOf(view)->StretchToParent(20, 14, 20, 84);
    view->AddComponent<RectMask2D>();
    AddImage(view, nullptr, {0, 0, 0, 0}, true);  // a drag anywhere in it scrolls
    GameObject* content = UI::CreateUIObject("Content", view->transform());
    // The content is as wide as the view and hangs from its top edge. The column hands that width
    // to the lines so they wrap, and the fitter sets the height to what they need. With the pivot
    // at the top, added lines extend it downwards; what passes the view's edge is clipped and
    // reached by scrolling.
    RectTransform* lines = RectOf(content);
    lines->anchorMin = {0.0f, 1.0f};
    lines->anchorMax = {1.0f, 1.0f};
    lines->pivot = {0.5f, 1.0f};
    lines->sizeDelta = {0, 0};
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = 4;
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    column->childControlHeight = true;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->content = lines;
    scroll->viewport = RectOf(view);
    screen->content = lines;
    // Off, it is not drawn at all.
    panel->SetActive(screen->enableTesting);
    return canvas;
}

GameObject* BuildPersistentCanvas() {
    GameObject* canvas = ScreenFit::CreateCanvas("PersistentCanvas");
    canvas->GetComponent<Canvas>()->sortingOrder = kSortingOrder;
    canvas->AddComponent<PersistentCanvas>();
    // Later siblings draw on top: the message popup over the settings, the
    // loading overlay over everything.
    auto* layout = canvas->AddComponent<MenuLayout>();
    SettingsPopup::Build(canvas->transform(), layout);
    BuildInfoBox(canvas->transform(), layout);
    BuildLoadingScreen(canvas->transform());
    return canvas;
}

#include "scenes/ShopScreenBuilder.h"

#include "menus/ShopButton.h"
#include "menus/ShopScreen.h"
#include "scenes/CoinIcon.h"
#include "scenes/MenuWidgets.h"
#include "scenes/ToolTemplates.h"
#include "scenes/UiKit.h"
#include "scenes/WoodGrain.h"

namespace {

using UiKit::RectOf;

constexpr Vector2 kTileSize{420, 560};
constexpr Color kTile{0.99f, 0.96f, 0.90f, 1.0f};
constexpr Color kIconPlate{0.93f, 0.84f, 0.69f, 1.0f};
constexpr Color kPrice{0.45f, 0.28f, 0.10f, 1.0f};
constexpr Color kOwnedGreen{0.20f, 0.58f, 0.22f, 1.0f};
constexpr Color kRibbon{0.93f, 0.38f, 0.25f, 1.0f};
constexpr Color kChosenRing{0.30f, 0.74f, 0.29f, 1.0f};
constexpr Color kTabShown{0.95f, 0.60f, 0.19f, 1.0f};
constexpr Color kTabHidden{0.45f, 0.36f, 0.30f, 1.0f};

GameObject* AddRect(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = UI::CreateUIObject(name, parent);
    RectOf(go)->AnchorAt(anchor, position, size);
    return go;
}

// Two tiles stand side by side; the rest of the list is paged through.
constexpr int kTilesPerPage = 2;

// A round page control with an arrow, at one end of the page row.
Button* AddPageArrow(Transform* row, const char* name, const char* arrow, float side) {
    GameObject* go = AddRect(name, row, {side, 0.5f}, {side == 0.0f ? 60.0f : -60.0f, 0}, {120, 120});
    UiKit::AddImage(go, UiKit::ButtonSprite(), UiKit::kAccent, true);
    auto* button = go->AddComponent<Button>();
    GameObject* icon = AddRect("Icon", go->transform(), {0.5f, 0.5f}, {0, 0}, {72, 72});
    UiKit::AddImage(icon, Resources::LoadSprite(arrow), Color::White(), false)->preserveAspect = true;
    return button;
}

// One tile: a card with the tool's picture on a round plate, and below it
// either the price with a coin or the owned check.
GameObject* BuildEntry(Transform* parent) {
    GameObject* go = UI::CreateUIObject("Entry", parent);
    RectOf(go)->sizeDelta = kTileSize;
    UiKit::AddImage(go, Resources::LoadSprite("sprites/panel/card.png", 100.0f, {40, 40, 40, 40}), kTile, true);
    auto* entry = go->AddComponent<ShopButton>();

    GameObject* plate = AddRect("Plate", go->transform(), {0.5f, 1.0f}, {0, -24}, {230, 230});
    RectOf(plate)->pivot = {0.5f, 1.0f};
    UiKit::AddImage(plate, Resources::LoadSprite("sprites/ui/circle.png"), kIconPlate, false);
    // Round the plate of the wood in use.
    GameObject* chosen = AddRect("Chosen", plate->transform(), {0.5f, 0.5f}, {0, 0}, {262, 262});
    UiKit::AddImage(chosen, Resources::LoadSprite("sprites/toolpanel/ring.png"), kChosenRing, false);
    chosen->SetActive(false);
    entry->_ChosenMark = chosen;
    GameObject* icon = AddRect("Icon", plate->transform(), {0.5f, 0.5f}, {0, 0}, {180, 180});
    Image* picture = UiKit::AddImage(icon, nullptr, Color::White(), false);
    picture->preserveAspect = true;
    entry->_ToolImage = picture;

    // The tool's name between its picture and its price.
    Text* name =
        UiKit::AddText(go->transform(), "Name", "", 46, UiKit::kInk, FontStyle::Bold, UiKit::TextKind::Written);
    RectOf(name->gameObject())->AnchorAt({0.5f, 0.0f}, {0, 236}, {390, 64});
    name->resizeTextForBestFit = true;
    name->resizeTextMinSize = 24;
    name->resizeTextMaxSize = 46;
    entry->_NameText = name;
    entry->_NameOf = ToolTitle;

    // What the tool is good at, in up to two lines under its name.
    Text* use = UiKit::AddText(go->transform(), "Use", "", 32, kPrice, FontStyle::Normal, UiKit::TextKind::Written);
    RectOf(use->gameObject())->AnchorAt({0.5f, 0.0f}, {0, 148}, {380, 100});
    use->resizeTextForBestFit = true;
    use->resizeTextMinSize = 20;
    use->resizeTextMaxSize = 32;
    entry->_UseText = use;
    entry->_UseOf = ToolUse;

    Text* cost = UiKit::AddText(go->transform(), "Cost", "", 76, kPrice, FontStyle::Bold);
    RectOf(cost->gameObject())->AnchorAt({0.5f, 0.0f}, {40, 40}, {240, 110});
    cost->alignment = TextAnchor::MiddleLeft;
    GameObject* coin = AddRect("Coin", cost->transform(), {0.0f, 0.5f}, {-96, 0}, {84, 84});
    CoinIcon::AddTo(coin);
    entry->_CostText = cost;

    GameObject* owned = AddRect("Owned", go->transform(), {0.5f, 0.0f}, {0, 40}, {360, 110});
    GameObject* check = AddRect("Check", owned->transform(), {0.0f, 0.5f}, {0, 0}, {100, 100});
    UiKit::AddImage(check, Resources::LoadSprite("sprites/menu/check.png"), Color::White(), false)->preserveAspect = true;
    Text* label = UiKit::AddText(owned->transform(), "Label", "OWNED", 58, kOwnedGreen, FontStyle::Bold);
    RectOf(label->gameObject())->AnchorAt({1.0f, 0.5f}, {0, 0}, {250, 100});
    owned->SetActive(false);
    entry->_CheckMark = owned;
    return go;
}

}  // namespace

GameObject* BuildShopScreen(Transform* canvas, MenuLayout* layout) {
    GameObject* screen = MenuWidgets::AddScreen(canvas, layout, "ShopScreen");
    auto* shop = screen->AddComponent<ShopScreen>();

    // The title under the row of the back control and the balance.
    GameObject* ribbon = AddRect("Title", screen->transform(), {0.5f, 1.0f}, {0, -200}, {620, 150});
    UiKit::AddImage(ribbon, Resources::LoadSprite("sprites/panel/ribbon.png"), kRibbon, false);
    Text* title = UiKit::AddText(ribbon->transform(), "Label", "SHOP", 72, Color::White(), FontStyle::Bold);
    RectOf(title->gameObject())->StretchToParent(70, 40, 70, 4);
    shop->_CoinText = MenuWidgets::AddCoinPill(screen->transform());

    GameObject* items = AddRect("Items", screen->transform(), {0.5f, 0.5f}, {0, 0}, {1000, kTileSize.y});
    auto* row = items->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 50.0f;
    row->childAlignment = TextAnchor::MiddleCenter;
    shop->_Container = items->transform();
    shop->_ShopButtonTemplate = Template("ShopEntry", BuildEntry);
    shop->_PageSize = kTilesPerPage;

    // The two tabs over the tiles: the tools on sale and the woods.
    GameObject* tabs = AddRect("Tabs", screen->transform(), {0.5f, 0.5f}, {0, 0}, {700, 110});
    Button* toolsTab = UiKit::AddTextButton(tabs->transform(), "ToolsTab", "Tools", {0.0f, 0.5f}, {0, 0}, {330, 110});
    Button* woodsTab = UiKit::AddTextButton(tabs->transform(), "WoodsTab", "Woods", {1.0f, 0.5f}, {0, 0}, {330, 110});
    toolsTab->onClick.Subscribe([shop] { shop->Button_ShowTools(); });
    woodsTab->onClick.Subscribe([shop] { shop->Button_ShowWoods(); });
    shop->_ToolsTab = toolsTab->GetComponent<Image>();
    shop->_WoodsTab = woodsTab->GetComponent<Image>();
    shop->_TabShown = kTabShown;
    shop->_TabHidden = kTabHidden;
    shop->_WoodSwatch = WoodGrain::Swatch;

    // The page controls under the tiles: back and on, each a fingertip wide.
    GameObject* pages = AddRect("Pages", screen->transform(), {0.5f, 0.5f}, {0, 0}, {1000, 120});
    Button* previous = AddPageArrow(pages->transform(), "PreviousPage", "sprites/toolpanel/arrow_left.png", 0.0f);
    Button* next = AddPageArrow(pages->transform(), "NextPage", "sprites/toolpanel/arrow_right.png", 1.0f);
    previous->onClick.Subscribe([shop] { shop->Button_PreviousPage(); });
    next->onClick.Subscribe([shop] { shop->Button_NextPage(); });
    shop->_PreviousPage = previous;
    shop->_NextPage = next;
    Text* pageText = UiKit::AddText(pages->transform(), "Page", "", 48, MenuWidgets::kCream, FontStyle::Bold,
                                    UiKit::TextKind::Verbatim);
    RectOf(pageText->gameObject())->AnchorAt({0.5f, 0.5f}, {0, 0}, {300, 100});
    shop->_PageText = pageText;

    Button* video = MenuWidgets::AddBigButton(screen->transform(), "VideoButton", "+1000", "sprites/panel/video.png",
                                              MenuWidgets::kVideoPurple, {620, 170});
    GameObject* coin = AddRect("Coin", video->transform(), {1.0f, 0.5f}, {-40, 0}, {100, 100});
    CoinIcon::AddTo(coin);
    RectOf(video->transform()->Find("Label")->gameObject())->SetOffsetMax({-150, -6});
    video->onClick.Subscribe([shop] { shop->Button_GetMoreCoinsVideo(); });
    Text* hint = UiKit::AddText(video->transform(), "Hint", "Watch a video for 1000 coins", 44, MenuWidgets::kCream);
    RectOf(hint->gameObject())->AnchorAt({0.5f, 1.0f}, {0, 80}, {900, 64});

    // Portrait: title, tiles and video one under another. Landscape: the
    // title in the top row, the video beside the tiles.
    layout->Place(RectOf(ribbon), {{0.5f, 1.0f}, {0, -275}, 1.0f}, {{0.5f, 1.0f}, {0, -130}, 1.3f});
    layout->Place(RectOf(items), {{0.5f, 0.54f}, {0, 0}, 1.0f}, {{0.36f, 0.46f}, {0, 0}, 1.35f});
    layout->Place(RectOf(tabs), {{0.5f, 0.54f}, {0, kTileSize.y * 0.5f + 90.0f}, 1.0f},
                  {{0.36f, 0.46f}, {0, kTileSize.y * 0.5f * 1.35f + 110.0f}, 1.6f});
    // The page row under the tiles; on its side larger, as the canvas is
    // shown smaller there and an arrow must stay a fingertip wide.
    layout->Place(RectOf(pages), {{0.5f, 0.54f}, {0, -kTileSize.y * 0.5f - 80.0f}, 1.0f},
                  {{0.36f, 0.46f}, {0, -kTileSize.y * 0.5f * 1.35f - 110.0f}, 1.6f});
    layout->Place(RectOf(video->gameObject()), {{0.5f, 0.2f}, {0, 0}, 1.0f}, {{0.78f, 0.42f}, {0, 0}, 1.35f});
    screen->SetActive(false);
    return screen;
}

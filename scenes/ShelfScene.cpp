#include "scenes/ShelfScene.h"

#include <string>

#include "data/GameDataAssets.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "level/DeviationBand.h"
#include "scenes/DeviationBandView.h"
#include "scenes/LogMesh.h"
#include "scenes/MenuLayout.h"
#include "scenes/MenuWidgets.h"
#include "scenes/QuadMesh.h"
#include "scenes/ScreenFit.h"
#include "scenes/UiKit.h"
#include "scenes/WoodGrain.h"
#include "showcase/PieceView.h"
#include "showcase/ShelfManager.h"

namespace {

using UiKit::RectOf;

constexpr Color kBackground{0.11f, 0.07f, 0.05f, 1.0f};
constexpr Color kLabel{0.99f, 0.93f, 0.80f, 1.0f};
// White with zero alpha: it gives a place's button a surface to tap without hiding the wall
// behind.
constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};
// The small pieces: the game's log mesh with half its cells and fewer
// segments, which a piece a few hundred pixels long shows just as well.
constexpr LogMeshShape kSmallPiece{128, 24};

// The shelf is laid out for a canvas 1080 units high on its side (the
// landscape canvas is 1920 high): it is shown that much larger there, so its
// labels and buttons read at the size they have upright.
constexpr float kLandscapeScale = 1920.0f / 1080.0f;

// A full-screen layer of the safe area, kept above the bottom banner and
// enlarged on its side.
GameObject* AddScreen(Transform* safe, MenuLayout* layout, const std::string& name) {
    GameObject* screen = UI::CreateUIObject(name, safe);
    // On its side the factor is 1920 / 1080, about 1.78, so a 44 unit label covers about 78 of the
    // canvas's 1920 units, the same share as 44 of 1080.
    layout->Enlarge(RectOf(screen), kLandscapeScale);
    return screen;
}

// Stretches a rectangle between two anchor points of its parent.
void Span(GameObject* go, Vector2 low, Vector2 high, Vector2 offsetLow = {0, 0}) {
    // The anchors go in before the offsets, because offsets are measured from the anchor points.
    // With the default zero offsets the rectangle is exactly the given fraction of its parent and
    // follows its size.
    RectTransform* rect = RectOf(go);
    rect->anchorMin = low;
    rect->anchorMax = high;
    rect->SetOffsetMin(offsetLow);
    rect->SetOffsetMax({0, 0});
}

// Repeat lets the grain run on past the picture's edge instead of smearing its last pixels. A
// picture that fails to load is passed on as null.
std::shared_ptr<Texture2D> Grain() {
    auto grain = Resources::LoadTexture("sprites/lathe/wood_grain.png");
    if (grain) grain->wrapMode = WrapMode::Repeat;
    return grain;
}

PieceView* AddPieceView(const std::string& name, const LogMeshShape& shape, const std::shared_ptr<Mesh>& mesh,
                        const std::shared_ptr<Texture2D>& grain) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    auto* view = go->AddComponent<PieceView>();
    view->_BaseMesh = mesh;
    view->_Cells = shape.cells;
    view->_Grain = grain;
    view->_GrainOf = [](const std::string& id) {
        const std::shared_ptr<WoodDataHolder> woods = GameDataAssets::Woods();
        std::shared_ptr<WoodSpecies> wood = woods->Find(id);
        return WoodGrain::For(wood ? wood.get() : woods->Starting().get());
    };
    go->SetActive(true);
    return view;
}

// The wall behind everything: a quad far back that the manager stretches over the view.
Transform* AddBackdrop() {
    GameObject* wall = GameObject::Create("Wall");
    // The camera stands at z -10, so the wall is 30 units in front of it and well behind pieces
    // near z 0. The negative sorting order also puts it before renderers of order 0.
    wall->transform()->SetPosition({0.0f, 0.0f, 20.0f});
    wall->AddComponent<MeshFilter>()->sharedMesh = BuildQuadMesh();
    auto* renderer = wall->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("unlit");
    material->name = "Wall";
    material->SetMainTexture(Resources::LoadTexture("sprites/shelf/wall.png"));
    material->SetMainColor(Color::White());
    renderer->SetMaterial(material);
    renderer->sortingOrder = -10;
    return wall->transform();
}

std::vector<Ref<Image>> AddStars(Transform* parent, const std::shared_ptr<Sprite>& empty, float size) {
    GameObject* row = UI::CreateUIObject("Stars", parent);
    RectOf(row)->StretchToParent();
    std::vector<Ref<Image>> stars;
    for (int i = 0; i < 3; ++i) {
        GameObject* star = UI::CreateUIObject("Star" + std::to_string(i + 1), row->transform());
        RectOf(star)->AnchorAt({0.5f, 0.5f}, {(static_cast<float>(i) - 1.0f) * size * 1.1f, 0}, {size, size});
        Image* image = UiKit::AddImage(star, empty, Color::White(), false);
        image->preserveAspect = true;
        stars.emplace_back(image);
    }
    return stars;
}

// One place on a shelf: the piece above a length of plank, the level and
// stars on the wall under it, and a tap area over the whole place.
ShelfManager::Slot AddSlot(Transform* grid, int index, ShelfManager* manager, const std::shared_ptr<Mesh>& mesh,
                           const std::shared_ptr<Texture2D>& grain, const std::shared_ptr<Sprite>& empty) {
    // Heights are fractions of the place, from the bottom: stars to 0.13, level to 0.26, plank
    // from 0.27 to 0.42, piece from 0.42 to 0.98. The piece area starts exactly where the plank
    // ends, so moving one edge means moving the other, or the piece floats or sinks.
    ShelfManager::Slot slot;
    GameObject* root = UI::CreateUIObject("Piece" + std::to_string(index + 1), grid);
    UiKit::AddImage(root, nullptr, kClear, true);
    // The captured index is the place on the page, 0 to 5, not a level number; the manager has to
    // add the page itself.
    root->AddComponent<Button>()->onClick.Subscribe([manager, index] { manager->Button_Open(index); });
    GameObject* area = UI::CreateUIObject("PieceArea", root->transform());
    Span(area, {0.06f, 0.42f}, {0.94f, 0.98f});
    GameObject* board = UI::CreateUIObject("Board", root->transform());
    Span(board, {0.0f, 0.27f}, {1.0f, 0.42f});
    UiKit::AddImage(board, Resources::LoadSprite("sprites/shelf/board.png"), Color::White(), false);
    Text* label = UiKit::AddText(root->transform(), "Level", "", 44, kLabel, FontStyle::Bold);
    Span(label->gameObject(), {0.0f, 0.13f}, {1.0f, 0.26f});
    GameObject* starRow = UI::CreateUIObject("Rating", root->transform());
    Span(starRow, {0.0f, 0.0f}, {1.0f, 0.13f});
    slot.stars = AddStars(starRow->transform(), empty, 46);
    slot.root = root;
    slot.pieceArea = RectOf(area);
    slot.label = label;
    // The view has no parent, so switching `root` off does not hide the piece. The slot carries
    // both so that they can be switched together.
    slot.view = AddPieceView("ShelfPiece" + std::to_string(index + 1), kSmallPiece, mesh, grain);
    return slot;
}

Button* AddCaptionButton(Transform* parent, const std::string& name, const std::string& caption,
                         const std::string& mark, Color face, float anchorY) {
    Button* button = MenuWidgets::AddBigButton(parent, name, caption, mark, face, {560, 150});
    RectTransform* rect = RectOf(button->gameObject());
    // Both anchors meet in one point, so the button keeps its 560 by 150 size whatever the
    // parent's height, and `anchorY` just slides it up or down.
    rect->anchorMin = rect->anchorMax = {0.5f, anchorY};
    rect->anchoredPosition = {0, 0};
    return button;
}

void BuildShelfScreen(Transform* screen, ShelfManager* manager, const std::shared_ptr<Sprite>& empty) {
    Text* title = UiKit::AddText(screen, "Title", "SHELF", 110, MenuWidgets::kCream, FontStyle::Bold);
    RectOf(title->gameObject())->AnchorAt({0.5f, 1.0f}, {0, -40}, {700, 140});

    GameObject* grid = UI::CreateUIObject("Grid", screen);
    // The title ends 180 units below the top and the page controls 140 above the bottom, so the
    // insets of 210 and 150 leave gaps of 30 and 10.
    RectOf(grid)->StretchToParent(30, 150, 30, 210);
    manager->_Grid = RectOf(grid);
    // One mesh and one grain texture serve the six views; building them inside the loop would
    // repeat the same work six times.
    const auto mesh = BuildLogMesh(kSmallPiece);
    const auto grain = Grain();
    // Slots are appended in index order, so `_Slots[i]` is the place whose button passes `i` to
    // Button_Open.
    for (int i = 0; i < kShelfPageSize; ++i)
        manager->_Slots.push_back(AddSlot(grid->transform(), i, manager, mesh, grain, empty));

    Text* none = UiKit::AddText(screen, "Empty", "Your shelf is empty. Pass a level to put its piece here.", 58,
                                kLabel);
    RectOf(none->gameObject())->AnchorAt({0.5f, 0.5f}, {0, 0}, {960, 300});
    manager->_EmptyText = none->gameObject();

    Button* previous = UiKit::AddIconButton(screen, "PreviousPage", "back", UiKit::kIconPlate, {0.0f, 0.0f},
                                            {40, 20}, 120);
    previous->onClick.Subscribe([manager] { manager->Button_PreviousPage(); });
    manager->_PreviousPage = previous->gameObject();
    Button* next =
        UiKit::AddIconButton(screen, "NextPage", "forward", UiKit::kIconPlate, {1.0f, 0.0f}, {-40, 20}, 120);
    next->onClick.Subscribe([manager] { manager->Button_NextPage(); });
    manager->_NextPage = next->gameObject();
    Text* page = UiKit::AddText(screen, "Page", "", 52, kLabel, FontStyle::Bold);
    RectOf(page->gameObject())->AnchorAt({0.5f, 0.0f}, {0, 20}, {400, 120});
    manager->_PageText = page;
}

void BuildLargeScreen(Transform* screen, ShelfManager* manager, const std::shared_ptr<Sprite>& empty) {
    Text* title = UiKit::AddText(screen, "Title", "", 100, MenuWidgets::kCream, FontStyle::Bold);
    RectOf(title->gameObject())->AnchorAt({0.5f, 1.0f}, {0, -40}, {700, 130});
    manager->_LargeTitle = title;
    GameObject* rating = UI::CreateUIObject("Rating", screen);
    RectOf(rating)->AnchorAt({0.5f, 1.0f}, {0, -180}, {400, 90});
    manager->_LargeStars = AddStars(rating->transform(), empty, 84);

    GameObject* area = UI::CreateUIObject("PieceArea", screen);
    RectOf(area)->SetOffsetMin({0, 0});
    RectOf(area)->SetOffsetMax({0, 0});
    manager->_LargeArea = RectOf(area);
    GameObject* board = UI::CreateUIObject("Board", area->transform());
    Span(board, {-0.02f, -0.06f}, {1.02f, 0.0f}, {0, -30});
    UiKit::AddImage(board, Resources::LoadSprite("sprites/shelf/board.png"), Color::White(), false);

    // Where the piece strays from its target, under the board; the manager
    // makes it as long as the piece is drawn.
    DeviationBand* band = DeviationBandView::Build(area->transform(), {900, 150}, kLabel, 44);
    RectTransform* bandRect = RectOf(band->gameObject());
    bandRect->anchorMin = bandRect->anchorMax = {0.5f, 0.0f};
    bandRect->pivot = {0.5f, 1.0f};
    bandRect->anchoredPosition = {0, -50};
    // On the wall the target's outline is drawn light.
    band->TargetLineColor = {kLabel.r, kLabel.g, kLabel.b, 0.9f};
    manager->_LargeBand = band;

    // How far the time-lapse has come: a track along the top of the piece
    // area with a bar that fills from the left, shown while it runs.
    GameObject* track = UI::CreateUIObject("ReplayProgress", area->transform());
    Span(track, {0.1f, 1.0f}, {0.9f, 1.0f}, {0, -18});
    UiKit::AddImage(track, nullptr, Color{0.0f, 0.0f, 0.0f, 0.35f}, false);
    GameObject* bar = UI::CreateUIObject("Bar", track->transform());
    Span(bar, {0.0f, 0.0f}, {1.0f, 1.0f});
    Image* fill = UiKit::AddImage(bar, nullptr, MenuWidgets::kShopOrange, false);
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    fill->fillAmount = 0.0f;
    manager->_ReplayProgress = fill;
    track->SetActive(false);

    GameObject* buttons = UI::CreateUIObject("Controls", screen);
    RectOf(buttons)->SetOffsetMin({0, 0});
    RectOf(buttons)->SetOffsetMax({0, 0});
    manager->_LargeButtons = RectOf(buttons);
    Button* save = AddCaptionButton(buttons->transform(), "ExportButton", "EXPORT", "sprites/shelf/export.png",
                                    MenuWidgets::kPlayGreen, 0.82f);
    save->onClick.Subscribe([manager] { manager->Button_Export(); });
    Button* once = AddCaptionButton(buttons->transform(), "Replay1x", "REPLAY 1x", "sprites/ui/restart.png",
                                    MenuWidgets::kShopOrange, 0.5f);
    once->onClick.Subscribe([manager] { manager->Button_Replay(1.0f); });
    Button* fast = AddCaptionButton(buttons->transform(), "Replay4x", "REPLAY 4x", "sprites/ui/restart.png",
                                    MenuWidgets::kVideoPurple, 0.18f);
    fast->onClick.Subscribe([manager] { manager->Button_Replay(4.0f); });
    // Its messages are written by the manager and shown in the player's
    // language; an export's names its two files, a full path a line.
    Text* status = UiKit::AddText(screen, "Status", "", 44, kLabel, FontStyle::Normal, UiKit::TextKind::Written);
    RectOf(status->gameObject())->AnchorAt({0.5f, 0.0f}, {0, 20}, {1000, 140});
    status->resizeTextForBestFit = true;
    status->resizeTextMinSize = 24;
    status->resizeTextMaxSize = 44;
    manager->_StatusText = status;
}

}  // namespace

void BuildShelfScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = kBackground;
    camera->transform()->SetPosition({0, 0, -10});

    // The wall behind is a world quad over the whole view; the controls stay
    // inside the safe area.
    GameObject* canvas = ScreenFit::CreateCanvas("Canvas");
    auto* layout = canvas->AddComponent<MenuLayout>();
    Transform* safe = ScreenFit::AddSafeArea(canvas->transform());
    auto* manager = GameObject::Create("ShelfManager")->AddComponent<ShelfManager>();
    manager->_Backdrop = AddBackdrop();
    // The star pictures are loaded before the screens are built, since both builders take
    // `_StarEmpty` as the stars' first picture.
    manager->_StarFull = Resources::LoadSprite("sprites/ui/star_full.png");
    manager->_StarEmpty = Resources::LoadSprite("sprites/ui/star_empty.png");

    GameObject* shelf = AddScreen(safe, layout, "ShelfScreen");
    manager->_ShelfScreen = shelf;
    BuildShelfScreen(shelf->transform(), manager, manager->_StarEmpty);
    GameObject* large = AddScreen(safe, layout, "LargeView");
    manager->_LargeScreen = large;
    BuildLargeScreen(large->transform(), manager, manager->_StarEmpty);
    // The large piece uses the game's own mesh shape instead of the reduced one. The mesh and the
    // cell count come from the same function, so they agree.
    manager->_LargeView = AddPieceView("LargePiece", GameLogMeshShape(), BuildLogMesh(GameLogMeshShape()), Grain());

    // Back is at the same place on both screens: to the shelf from the large
    // view, to the main menu from the shelf.
    Button* back = UiKit::AddIconButton(safe, "BackButton", "back", UiKit::kIconPlate, {0.0f, 1.0f},
                                        {30, -40}, 130);
    // The button belongs to the safe area, not to a screen, so hiding either screen leaves it in
    // place. Being added after them, it is also drawn above them.
    back->onClick.Subscribe([manager] { manager->Button_Back(); });
    // By its centre: 30 and 40 units in from the corner, as large as the screens.
    const Vector2 centre{30.0f + 65.0f, -40.0f - 65.0f};
    // Upright the centre is at (95, -105). On its side both numbers grow by 1.78 to about (169,
    // -187) and the button from 130 to about 231 units, so it keeps its distance to the corner
    // relative to the enlarged screens.
    layout->Place(RectOf(back->gameObject()), {{0.0f, 1.0f}, centre, 1.0f},
                  {{0.0f, 1.0f}, centre * kLandscapeScale, kLandscapeScale});
}

/*
 * Builds the menu's object tree: camera, canvas, backdrop, the two screens and the manager that
 * their buttons call. The manager is made before the screens because the button handlers capture
 * its pointer, and it must live as long as they can fire; the finished screens are then handed to
 * it. Widgets start with provisional anchors and offsets, which the spots registered with the
 * shared MenuLayout overwrite, while the sizes given at creation stay.
 */
#include "scenes/MainMenuScene.h"

#include "framework/PlatformSpecificLayout.h"
#include "menus/MainMenuManager.h"
#include "menus/MainScreen.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scenes/MenuLayout.h"
#include "scenes/MenuWidgets.h"
#include "scenes/ScreenFit.h"
#include "scenes/ShopScreenBuilder.h"
#include "scenes/UiKit.h"

namespace {

using UiKit::RectOf;

constexpr Color kBackground{0.15f, 0.09f, 0.06f, 1.0f};
constexpr Color kTagline{0.93f, 0.80f, 0.62f, 1.0f};

// The spindle picture with the game's name across its foot.
GameObject* AddLogo(Transform* screen) {
    // The layout moves and scales only this parent, so picture, title and tagline travel as one:
    // 900 x 700 becomes 1170 x 910 at the landscape scale of 1.3.
    GameObject* logo = UI::CreateUIObject("Logo", screen);
    RectOf(logo)->AnchorAt({0.5f, 0.5f}, {0, 0}, {900, 700});
    GameObject* spindle = UI::CreateUIObject("Spindle", logo->transform());
    RectOf(spindle)->AnchorAt({0.5f, 1.0f}, {0, 0}, {860, 403});
    UiKit::AddImage(spindle, Resources::LoadSprite("sprites/menu/logo.png"), Color::White(), false)->preserveAspect = true;
    Text* title = UiKit::AddText(logo->transform(), "Title", "SPINDLE", 190, MenuWidgets::kCream, FontStyle::Bold,
                                  UiKit::TextKind::Verbatim);
    RectOf(title->gameObject())->AnchorAt({0.5f, 0.0f}, {0, 70}, {900, 230});
    Text* tagline = UiKit::AddText(logo->transform(), "Tagline", "turn it  -  shape it  -  paint it", 50, kTagline);
    RectOf(tagline->gameObject())->AnchorAt({0.5f, 0.0f}, {0, 0}, {900, 70});
    return logo;
}

// A 130-unit control 30 units in from the left edge and 40 down from the
// top; on the screen's side, where the canvas is drawn smaller, larger by
// kLandscapeCornerScale so it stays a fingertip wide.
constexpr float kLandscapeCornerScale = 1.4f;
void PlaceCorner(MenuLayout* layout, RectTransform* rect) {
    constexpr float k = kLandscapeCornerScale;
    // MenuLayout sets a centred pivot, so a position is the middle of the control: 30 + 65 = 95
    // and 40 + 65 = 105. At scale 1.4 the half size is 91, giving (121, -131), which keeps the 30
    // and 40 unit margins.
    layout->Place(rect, {{0.0f, 1.0f}, {95.0f, -105.0f}, 1.0f}, {{0.0f, 1.0f}, {30.0f + 65.0f * k, -(40.0f + 65.0f * k)}, k});
}

GameObject* BuildMainScreen(Transform* canvas, MenuLayout* layout, MainMenuManager* manager) {
    GameObject* screen = MenuWidgets::AddScreen(canvas, layout, "MainScreen");
    auto* main = screen->AddComponent<MainScreen>();
    Button* settings = UiKit::AddIconButton(screen->transform(), "SettingsButton", "gear", UiKit::kIconPlate,
                                            {0.0f, 1.0f}, {30, -40}, 130);
    settings->onClick.Subscribe([manager] { manager->Button_Settings(); });
    main->_CoinText = MenuWidgets::AddCoinPill(screen->transform());

    GameObject* logo = AddLogo(screen->transform());
    Button* play = MenuWidgets::AddBigButton(screen->transform(), "PlayButton", "PLAY", "sprites/menu/play.png",
                                             MenuWidgets::kPlayGreen, {640, 210});
    play->onClick.Subscribe([manager] { manager->Button_PlayNow(); });
    Button* shop = MenuWidgets::AddBigButton(screen->transform(), "ShopButton", "SHOP", "sprites/menu/bag.png",
                                             MenuWidgets::kShopOrange, {520, 160});
    shop->onClick.Subscribe([manager] { manager->Button_Shop(); });
    Button* shelf = MenuWidgets::AddBigButton(screen->transform(), "ShelfButton", "SHELF", "sprites/shelf/mark.png",
                                              MenuWidgets::kShelfBrown, {520, 160});
    shelf->onClick.Subscribe([manager] { manager->Button_Shelf(); });
    // A desktop window has no system back gesture to leave the game by.
    Button* quit = UiKit::AddTextButton(screen->transform(), "QuitButton", "Quit", {0.5f, 0.5f}, {0, 0}, {340, 110});
    quit->onClick.Subscribe([] { Application::Quit(); });
    quit->gameObject()->AddComponent<PlatformSpecificLayout>()->_Platform = RuntimePlatform::LinuxPlayer;

    // Portrait: logo over the buttons. Landscape: logo on the left, buttons on the right.
    layout->Place(RectOf(logo), {{0.5f, 0.68f}, {0, 0}, 1.0f}, {{0.3f, 0.5f}, {0, 0}, 1.3f});
    // Anchors are fractions of the screen layer, which already ends above the banner, so the
    // default Room::Whole is right here; AboveBanner would count the banner twice.
    layout->Place(RectOf(play->gameObject()), {{0.5f, 0.40f}, {0, 0}, 1.0f}, {{0.74f, 0.72f}, {0, 0}, 1.2f});
    layout->Place(RectOf(shop->gameObject()), {{0.5f, 0.28f}, {0, 0}, 1.0f}, {{0.74f, 0.53f}, {0, 0}, 1.2f});
    layout->Place(RectOf(shelf->gameObject()), {{0.5f, 0.175f}, {0, 0}, 1.0f}, {{0.74f, 0.37f}, {0, 0}, 1.2f});
    // Quit grows more than its neighbours in landscape: 110 x 1.6 = 176 units tall, near the 160 x
    // 1.2 = 192 of Shop and Shelf.
    layout->Place(RectOf(quit->gameObject()), {{0.5f, 0.08f}, {0, 0}, 1.0f}, {{0.74f, 0.22f}, {0, 0}, 1.6f});
    PlaceCorner(layout, RectOf(settings->gameObject()));
    return screen;
}

}  // namespace

void BuildMainMenuScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = kBackground;
    camera->transform()->SetPosition({0, 0, -10});

    GameObject* canvas = ScreenFit::CreateCanvas("Canvas");
    // Created before the safe area, so it draws beneath the screens, and parented to the canvas
    // itself, so it also fills the margins outside that area.
    GameObject* backdrop = UI::CreateUIObject("Backdrop", canvas->transform());
    RectOf(backdrop)->StretchToParent();
    UiKit::AddImage(backdrop, Resources::LoadSprite("sprites/menu/backdrop.png"), Color::White(), false);
    // Must sit on the canvas object: it reads the Canvas beside it to turn the banner's height
    // into canvas units. Register spots before its first pass; one added later waits until the
    // shape or banner changes.
    auto* layout = canvas->AddComponent<MenuLayout>();
    Transform* safe = ScreenFit::AddSafeArea(canvas->transform());

    auto* manager = GameObject::Create("MainMenuManager")->AddComponent<MainMenuManager>();
    manager->_MainMenuScreen = BuildMainScreen(safe, layout, manager);
    GameObject* shop = BuildShopScreen(safe, layout);
    manager->_ShopScreen = shop;
    // BuildShopScreen is not given the manager, so the way back is wired here. Added after the
    // shop's content, the button draws over it.
    Button* back = UiKit::AddIconButton(shop->transform(), "BackButton", "back", UiKit::kIconPlate, {0.0f, 1.0f},
                                        {30, -40}, 130);
    back->onClick.Subscribe([manager] { manager->Button_BackShopScreen(); });
    PlaceCorner(layout, RectOf(back->gameObject()));
}

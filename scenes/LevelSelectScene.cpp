#include "scenes/LevelSelectScene.h"

#include <memory>
#include <string>

#include "menus/LevelSelectButton.h"
#include "menus/LevelSelectManager.h"
#include "menus/ScrollController.h"
#include "menus/Star.h"
#include "platform/render.h"
#include "platform/texture.h"
#include "platform/ui.h"
#include "scenes/LevelSelectLayout.h"
#include "scenes/StarTally.h"
#include "scenes/TechniqueLine.h"
#include "scenes/ScreenFit.h"
#include "scenes/UiKit.h"

namespace {

using UiKit::RectOf;

constexpr Color kBackground{0.20f, 0.12f, 0.08f, 1.0f};
constexpr Color kCard{0.99f, 0.95f, 0.87f, 1.0f};
constexpr Color kWell{0.33f, 0.22f, 0.15f, 1.0f};
constexpr Color kCaption{0.62f, 0.50f, 0.40f, 1.0f};
constexpr Color kRibbon{0.93f, 0.38f, 0.25f, 1.0f};
constexpr Color kShade{0.10f, 0.07f, 0.05f, 0.55f};
constexpr Color kLockPlate{0.22f, 0.17f, 0.14f, 0.95f};
constexpr Color kGold{1.0f, 0.82f, 0.35f, 1.0f};
// A glide between two cards: a quarter of a second.
constexpr float kMoveSpeed = 4.0f;

// Takes a bare name: "disc" becomes sprites/levelselect/disc.png. Pictures from other folders,
// such as the star and the ribbon, are loaded by their full path instead.
std::shared_ptr<Sprite> Art(const std::string& name, Vector4 border = {}) {
    return Resources::LoadSprite("sprites/levelselect/" + name + ".png", 100.0f, border);
}

GameObject* AddRect(const std::string& name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = UI::CreateUIObject(name, parent);
    RectOf(go)->AnchorAt(anchor, position, size);
    return go;
}

Star* AddCardStar(Transform* row, int index) {
    // Indices 0, 1 and 2 stand at x = -150, 0 and 150; the middle star is larger, 150 against 120,
    // and 22 units higher.
    const float size = index == 1 ? 150.0f : 120.0f;
    const float raise = index == 1 ? 22.0f : 0.0f;
    GameObject* go = AddRect("Star" + std::to_string(index), row, {0.5f, 0.5f},
                             {(static_cast<float>(index) - 1.0f) * 150.0f, raise}, {size, size});
    Image* image = UiKit::AddImage(go, Resources::LoadSprite("sprites/panel/star.png"), Color::White(), false);
    image->preserveAspect = true;
    auto* star = go->AddComponent<Star>();
    star->_StarImage = image;
    return star;
}

// The lock covers the whole card: the shape shows dimmed beneath a padlock.
GameObject* AddLock(Transform* card) {
    GameObject* lock = UI::CreateUIObject("Lock", card);
    RectOf(lock)->StretchToParent();
    UiKit::AddImage(lock, Art("card", {30, 30, 30, 30}), kShade, false);
    // Over the shape's well, clear of the level's number below it.
    GameObject* plate = AddRect("Plate", lock->transform(), {0.5f, 1.0f}, {0.0f, -105.0f}, {230.0f, 230.0f});
    UiKit::AddImage(plate, Art("disc"), kLockPlate, false);
    GameObject* padlock = UI::CreateUIObject("Padlock", plate->transform());
    RectOf(padlock)->StretchToParent(45.0f, 50.0f, 45.0f, 40.0f);
    UiKit::AddImage(padlock, Art("padlock"), kGold, false)->preserveAspect = true;
    lock->SetActive(false);
    return lock;
}

// "New: bead" over the foot of the shape's well, under the silhouette, on the card of the level
// that first teaches a technique. Under the lock: a locked card shows, dimmed,
// what it will teach.
void AddTechniqueLine(Transform* card, LevelSelectButton* button) {
    GameObject* holder = AddRect("Technique", card, {0.5f, 1.0f}, {0.0f, -336.0f}, {440.0f, 66.0f});
    auto* line = holder->AddComponent<TechniqueLine>();
    line->_Source = TechniqueLine::Source::CardLevel;
    line->_Card = button;
    GameObject* plate = UI::CreateUIObject("Plate", holder->transform());
    RectOf(plate)->StretchToParent();
    UiKit::AddImage(plate, UiKit::PanelSprite(), kRibbon, false);
    Text* text = UiKit::AddText(plate->transform(), "Text", "", 44, Color::White(), FontStyle::Bold, UiKit::TextKind::Written);
    RectOf(text->gameObject())->StretchToParent(18.0f, 6.0f, 18.0f, 6.0f);
    line->_Plate = plate;
    line->_Label = text;
}

GameObject* BuildCard(Transform* parent) {
    GameObject* go = UI::CreateUIObject("LevelButton", parent);
    RectOf(go)->sizeDelta = {560.0f, 800.0f};
    UiKit::AddImage(go, Art("card", {30, 30, 30, 30}), kCard, true);
    auto* button = go->AddComponent<LevelSelectButton>();

    GameObject* well = AddRect("Well", go->transform(), {0.5f, 1.0f}, {0.0f, -30.0f}, {488.0f, 380.0f});
    UiKit::AddImage(well, Art("well", {24, 24, 24, 24}), kWell, false);
    GameObject* shape = UI::CreateUIObject("Shape", well->transform());
    RectOf(shape)->StretchToParent(20.0f, 16.0f, 20.0f, 24.0f);
    Image* picture = UiKit::AddImage(shape, nullptr, Color::White(), false);
    picture->preserveAspect = true;
    button->_ShapeImage = picture;

    // The caption goes with the number: a locked card shows neither.
    Text* number = UiKit::AddText(go->transform(), "Number", "", 128, UiKit::kInk, FontStyle::Bold);
    RectOf(number->gameObject())->AnchorAt({0.5f, 1.0f}, {0.0f, -460.0f}, {400.0f, 130.0f});
    // As large as the line's height allows between the caption and the stars.
    number->resizeTextForBestFit = true;
    number->resizeTextMinSize = 60;
    number->resizeTextMaxSize = 128;
    Text* caption = UiKit::AddText(number->transform(), "Caption", "LEVEL", 40, kCaption, FontStyle::Bold);
    RectOf(caption->gameObject())->AnchorAt({0.5f, 1.0f}, {0.0f, 40.0f}, {400.0f, 50.0f});
    button->_LevelNumberText = number;

    GameObject* stars = AddRect("Stars", go->transform(), {0.5f, 0.0f}, {0.0f, 30.0f}, {480.0f, 160.0f});
    for (int i = 0; i < 3; ++i) button->_Stars.emplace_back(AddCardStar(stars->transform(), i));
    AddTechniqueLine(go->transform(), button);
    button->_LockImageObj = AddLock(go->transform());
    return go;
}

// A round step control with a chevron; it dims at its end of the list.
CanvasGroup* AddArrow(Transform* canvas, const char* name, const char* chevron, Vector2 anchor, float x) {
    GameObject* go = AddRect(name, canvas, anchor, {x, 0.0f}, {150.0f, 150.0f});
    UiKit::AddImage(go, Art("disc"), UiKit::kAccent, true);
    // The caller fetches this Button from the returned group's object to subscribe its step, so
    // both components have to stay on the same object.
    go->AddComponent<Button>();
    GameObject* icon = UI::CreateUIObject("Chevron", go->transform());
    RectOf(icon)->StretchToParent(24.0f, 30.0f, 24.0f, 18.0f);
    UiKit::AddImage(icon, Art(chevron), Color::White(), false)->preserveAspect = true;
    // One group carries the alpha for the disc and the chevron together; LevelSelectLayout changes
    // it as the row scrolls.
    return go->AddComponent<CanvasGroup>();
}

// The back control, the title ribbon and the star count; gives back the back control.
Button* AddHeader(Transform* canvas, LevelSelectManager* manager) {
    Button* back = UiKit::AddIconButton(canvas, "BackButton", "back", UiKit::kIconPlate, {0.0f, 1.0f}, {30, -30}, 130);
    back->onClick.Subscribe([manager] { manager->Button_Back(); });

    GameObject* ribbon = AddRect("Title", canvas, {0.5f, 1.0f}, {0.0f, -26.0f}, {560.0f, 150.0f});
    UiKit::AddImage(ribbon, Resources::LoadSprite("sprites/panel/ribbon.png"), kRibbon, false);
    Text* title = UiKit::AddText(ribbon->transform(), "Text", "Select Level", 60, Color::White(), FontStyle::Bold);
    RectOf(title->gameObject())->StretchToParent(70.0f, 36.0f, 70.0f, 6.0f);
    title->resizeTextForBestFit = true;
    title->resizeTextMinSize = 30;
    title->resizeTextMaxSize = 60;

    GameObject* pill = AddRect("StarTally", canvas, {1.0f, 1.0f}, {-30.0f, -36.0f}, {230.0f, 110.0f});
    UiKit::AddImage(pill, UiKit::PanelSprite(), UiKit::kIconPlate, false);
    GameObject* star = AddRect("Star", pill->transform(), {0.0f, 0.5f}, {10.0f, 0.0f}, {64.0f, 64.0f});
    UiKit::AddImage(star, Resources::LoadSprite("sprites/panel/star.png"), kGold, false)->preserveAspect = true;
    // The count takes the rest of the pill, on one line up to "999/999".
    Text* count = UiKit::AddText(pill->transform(), "Count", "", 46, kGold, FontStyle::Bold);
    RectOf(count->gameObject())->AnchorAt({1.0f, 0.5f}, {-8.0f, 0.0f}, {144.0f, 90.0f});
    count->alignment = TextAnchor::MiddleRight;
    count->resizeTextForBestFit = true;
    count->resizeTextMinSize = 24;
    count->resizeTextMaxSize = 46;
    pill->AddComponent<StarTally>()->_Label = count;
    return back;
}

}  // namespace

Template LevelCardTemplate() { return Template("LevelButton", BuildCard); }

void BuildLevelSelectScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = kBackground;
    camera->transform()->SetPosition({0, 0, -10});

    GameObject* canvas = ScreenFit::CreateCanvas("Canvas");
    GameObject* backdrop = UI::CreateUIObject("Backdrop", canvas->transform());
    RectOf(backdrop)->StretchToParent();
    UiKit::AddImage(backdrop, Art("backdrop"), Color::White(), false);
    Transform* root = ScreenFit::AddSafeArea(canvas->transform());

    // The list: the view takes the drags (its picture is clear), the
    // content holds the cards, which the manager makes at the start.
    GameObject* levels = UI::CreateUIObject("Levels", root);
    RectOf(levels)->StretchToParent();
    UiKit::AddImage(levels, nullptr, {1.0f, 1.0f, 1.0f, 0.0f}, true);
    levels->AddComponent<RectMask2D>();
    GameObject* content = UI::CreateUIObject("Content", levels->transform());
    auto* scroll = levels->AddComponent<ScrollRect>();
    scroll->content = RectOf(content);
    scroll->horizontal = true;
    scroll->vertical = false;
    auto* steps = levels->AddComponent<ScrollController>();
    steps->_MoveSpeed = kMoveSpeed;
    steps->_StepMode = ScrollController::StepMode::CentreNextChild;

    auto* manager = GameObject::Create("LevelSelectManager")->AddComponent<LevelSelectManager>();
    manager->_LevelSelectButtonTemplate = LevelCardTemplate();
    manager->_LevelButtonContainer = content->transform();

    // The left arrow shows what lies to the left: the view moves towards the
    // left end, which is the right step; the right arrow is the left step.
    CanvasGroup* left = AddArrow(root, "LeftArrow", "chevron_left", {0.0f, 0.5f}, 16.0f);
    left->GetComponent<Button>()->onClick.Subscribe([steps] { steps->MoveHorizontalRight(); });
    CanvasGroup* right = AddArrow(root, "RightArrow", "chevron_right", {1.0f, 0.5f}, -16.0f);
    right->GetComponent<Button>()->onClick.Subscribe([steps] { steps->MoveHorizontalLeft(); });

    Button* back = AddHeader(root, manager);

    auto* layout = canvas->AddComponent<LevelSelectLayout>();
    layout->_Scroll = scroll;
    layout->_View = RectOf(levels);
    layout->_Content = RectOf(content);
    layout->_LeftArrow = left;
    layout->_RightArrow = right;
    layout->_Corners = {Ref<RectTransform>(RectOf(back->gameObject())),
                        Ref<RectTransform>(RectOf(root->Find("StarTally")->gameObject()))};
}

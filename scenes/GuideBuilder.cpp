/*
 * Puts together the objects that guide the player and hands each component the references it works
 * with; what they do at run time lives in StarMeter, GuideHints and OverCutWarning. Build checks
 * its parts, then adds the meter, the hints and the flash in turn. Meter and hints go on the
 * LatheControls canvas, while the flash is a mesh in the world. The manager's _Stages must be
 * filled before Build runs, since the note under the meter joins only those stage lists that
 * already hold the match label's object.
 */
#include "scenes/GuideBuilder.h"

#include <string>

#include "carving/WoodCuttingController.h"
#include "data/GameSettings.h"
#include "data/PersistentData.h"
#include "level/GameSceneManager.h"
#include "level/GuideHints.h"
#include "level/OverCutWarning.h"
#include "level/StarMeter.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/texture.h"
#include "scenes/LatheControls.h"
#include "scenes/MenuLayout.h"
#include "scenes/QuadMesh.h"
#include "scenes/UiKit.h"

namespace {

using UiKit::RectOf;

constexpr Color kTrack{0.10f, 0.08f, 0.07f, 0.75f};
constexpr Color kFill{0.55f, 0.80f, 0.45f, 1.0f};
constexpr Color kNote{0.93f, 0.89f, 0.80f, 0.9f};
constexpr Color kHintPlate{0.12f, 0.10f, 0.09f, 0.88f};
constexpr Color kHintInk{1.0f, 0.93f, 0.72f, 1.0f};
constexpr Color kFlash{0.95f, 0.12f, 0.10f, 0.75f};

// The bar under the match label, the same width, with a mark per star
// threshold; the note beside it stands on its own spot for each shape.
void BuildMeter(const GuideBuilder::Parts& parts) {
    Text* label = parts.controls->_MatchLabel;
    if (!label) return;
    // The bar is a child of the label's own box, so it shows, hides and scales with it. On the
    // screen's side that box is doubled, so the bar's 0.9 comes out as 1.8: its 280 units become
    // 504, and the 50 units to the right become 100.
    Transform* match = label->transform()->parent();
    StarMeter* meter = GuideBuilder::AddStarMeter(match, parts.controller, {0.5f, 0.0f}, {0.0f, -15.0f}, {280.0f, 18.0f});
    // On the screen's side a little narrower and to the right, clear of the log's corner.
    parts.controls->_Layout->Place(RectOf(meter->gameObject()), {{0.5f, 0.0f}, {0.0f, -15.0f}, 1.0f},
                                   {{0.5f, 0.0f}, {50.0f, -15.0f}, 0.9f});

    // Under the bar, clear of the fix-log offer below the corner controls,
    // in two lines where it must; on the screen's side right of the log and
    // left of the offer, at the size the match label is shown there.
    Text* note = UiKit::AddText(parts.controls->_SafeArea, "StarNote", "A star needs more than its mark", 28, kNote);
    RectOf(note->gameObject())->AnchorAt({0.5f, 1.0f}, {0.0f, -330.0f}, {320.0f, 64.0f});
    note->resizeTextForBestFit = true;
    note->resizeTextMinSize = 18;
    note->resizeTextMaxSize = 28;
    // The note hangs from the safe area, not from the match box, so it inherits none of the box's
    // scale and must be given the same one here.
    constexpr float m = LatheControls::kLandscapeMatchScale;
    parts.controls->_Layout->Place(RectOf(note->gameObject()), {{0.5f, 1.0f}, {0.0f, -330.0f}, 1.4f},
                                   {{0.5f, 1.0f}, {800.0f, -306.0f}, m});
    // It belongs with the meter: it shows and hides with the match label's stages.
    for (GameSceneManager::SceneObjectList& stage : parts.manager->_Stages)
        for (GameObject* go : std::vector<GameObject*>(stage.Objects))
            if (go == match->gameObject()) stage.Objects.push_back(note->gameObject());
}

void BuildHints(const GuideBuilder::Parts& parts) {
    Transform* canvas = parts.controls->transform();
    // This root spans the whole canvas, not just the safe area, and stays active: GuideHints sits
    // on it and so keeps running while the hand and the card are switched off.
    GameObject* screen = UI::CreateUIObject("Hints", canvas);
    RectOf(screen)->StretchToParent();
    GameObject* hand = UI::CreateUIObject("Hand", screen->transform());
    // With both anchors in the lower left corner, the hand's anchored position is measured from
    // there, and the pivot below makes it the spot the fingertip touches.
    RectOf(hand)->anchorMin = {0.0f, 0.0f};
    RectOf(hand)->anchorMax = {0.0f, 0.0f};
    RectOf(hand)->pivot = {0.5f, 1.0f};  // the fingertip
    Image* handImage = UiKit::AddImage(hand, Resources::LoadSprite("sprites/hints/hand.png"), Color::White(), false);
    handImage->preserveAspect = true;
    hand->SetActive(false);

    // Upright under the match meter, above the log; on the screen's side in
    // the room right of the lathe, larger, as the corners are.
    GameObject* card = UI::CreateUIObject("HintCard", parts.controls->_SafeArea);
    RectOf(card)->AnchorAt({0.5f, 1.0f}, {0.0f, -340.0f}, {960.0f, 120.0f});
    constexpr float k = LatheControls::kLandscapeCornerScale;
    parts.controls->_Layout->Place(RectOf(card), {{0.5f, 1.0f}, {0.0f, -440.0f}, 1.0f},
                                   {{1.0f, 0.5f}, {-392.0f, 250.0f}, k});
    UiKit::AddImage(card, UiKit::PanelSprite(), kHintPlate, false);
    Text* line = UiKit::AddText(card->transform(), "Line", "", 50, kHintInk, FontStyle::Bold, UiKit::TextKind::Written);
    RectOf(line->gameObject())->StretchToParent(24, 8, 24, 8);
    line->resizeTextForBestFit = true;
    line->resizeTextMinSize = 24;
    line->resizeTextMaxSize = 50;
    card->SetActive(false);

    auto* hints = screen->AddComponent<GuideHints>();
    hints->_Controller = parts.controller;
    hints->_Manager = parts.manager;
    hints->_Hand = RectOf(hand);
    hints->_Screen = RectOf(screen);
    hints->_HandImage = handImage;
    hints->_PointingUp = handImage->sprite;
    hints->_PointingDown = Resources::LoadSprite("sprites/hints/hand_down.png");
    hints->_Card = Ref<GameObject>(card);
    hints->_Line = Ref<Text>(line);
    hints->_FirstToolRow = parts.carveTools;
    hints->IsFirstLevel = [] {
        PersistentData* data = PersistentData::Instance();
        // Each check guards the next, and front() must not be called on an empty list. A gap in
        // the data counts as not being the first level.
        if (!data || !data->ActiveLevelData || !data->LevelDataHolder || data->LevelDataHolder->LevelDatas.empty())
            return false;
        return data->LevelDataHolder->LevelDatas.front() == data->ActiveLevelData;
    };
}

void BuildOverCutWarning(const GuideBuilder::Parts& parts) {
    GameObject* flash = GameObject::Create("OverCutFlash");
    flash->AddComponent<MeshFilter>()->sharedMesh = BuildQuadMesh();
    auto* renderer = flash->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("unlit");
    material->name = "OverCutFlash";
    material->SetMainColor(kFlash);
    renderer->SetMaterial(material);
    renderer->sortingOrder = 5;  // over the log (0)
    flash->SetActive(false);

    // The warning has an object of its own because the flash starts inactive: a component on the
    // flash would not be updated until something else switched it on.
    GameObject* holder = GameObject::Create("OverCutWarning");
    auto* warning = holder->AddComponent<OverCutWarning>();
    warning->_Controller = parts.controller;
    warning->_Flash = renderer;
    auto* sound = holder->AddComponent<AudioSource>();
    sound->clip = AudioClip::Load("sounds/too_deep.wav");
    // Otherwise the sound would play as the scene starts, before any cut.
    sound->playOnAwake = false;
    sound->SetVolume(0.6f);
    warning->_Sound = sound;
}

}  // namespace

namespace GuideBuilder {

StarMeter* AddStarMeter(Transform* parent, WoodCuttingController* controller, Vector2 anchor, Vector2 position,
                        Vector2 size) {
    GameObject* track = UI::CreateUIObject("StarMeter", parent);
    RectOf(track)->AnchorAt(anchor, position, size);
    RectOf(track)->pivot = {0.5f, 0.5f};
    auto white = Resources::LoadSprite("sprites/ui/white.png");
    UiKit::AddImage(track, white, kTrack, false);
    GameObject* fill = UI::CreateUIObject("Fill", track->transform());
    RectOf(fill)->StretchToParent(2, 2, 2, 2);
    Image* fillImage = UiKit::AddImage(fill, white, kFill, false);
    // A filled image is cut off at fillAmount rather than resized, so the rectangle keeps its 2
    // unit border inside the track: 0.5 shows half its width. It starts out empty.
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Horizontal;
    fillImage->fillAmount = 0.0f;
    auto* meter = track->AddComponent<StarMeter>();
    if (controller) meter->_Controller = controller;
    meter->_Fill = fillImage;
    // The marks are children of the track made after the fill, so they draw over it, and _Marks
    // keeps the order of StarPercentage.
    for (int threshold : GameSettings::StarPercentage) {
        GameObject* mark = UI::CreateUIObject("Mark" + std::to_string(threshold), track->transform());
        const float at = StarMeter::MarkAnchor(threshold);
        RectTransform* rect = RectOf(mark);
        rect->anchorMin = {at, 0.5f};
        rect->anchorMax = {at, 0.5f};
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {0.0f, 0.0f};
        // Centred on the bar, a mark stands out 6 units above and below it: a bar 18 high gets
        // marks 30 high.
        rect->sizeDelta = {6.0f, size.y + 12.0f};
        meter->_Marks.emplace_back(UiKit::AddImage(mark, white, meter->_MarkIdle, false));
    }
    return meter;
}

void Build(const Parts& parts) {
    // All or nothing: the helpers use these three without checking them again. carveTools is not
    // tested and is handed on as it is, even when null.
    if (!parts.controls || !parts.manager || !parts.controller) return;
    BuildMeter(parts);
    BuildHints(parts);
    BuildOverCutWarning(parts);
}

}  // namespace GuideBuilder

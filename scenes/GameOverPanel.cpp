/*
 * Builds the screen that closes a level and returns its LevelCompletePanel, hidden. Small helpers
 * make the rectangles, sounds, buttons and stars, and BuildGameOverPanel assembles them and hands
 * the pieces to the panel as fields. Two canvases are used, one for the card and a higher one for
 * the coins. GameOverLayout gets references to the movable parts and places them from then on, so
 * the positions given here for the card holder, the buttons and the coin origin are only starting
 * values. Taps on the level buttons go to the scene manager, and the coin-tripling one goes to the
 * panel.
 */
#include "scenes/GameOverPanel.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "carving/WoodCuttingController.h"
#include "data/GameSettings.h"
#include "framework/SaveArea.h"
#include "level/CoinEffect.h"
#include "level/DeviationBand.h"
#include "level/GameSceneManager.h"
#include "level/LevelCompletePanel.h"
#include "level/StarRuleNote.h"
#include "menus/Star.h"
#include "menus/CoinText.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "platform/texture.h"
#include "platform/ui.h"
#include "scenes/CoinIcon.h"
#include "scenes/DeviationBandView.h"
#include "scenes/GameOverLayout.h"
#include "scenes/PopIn.h"
#include "scenes/ScreenFit.h"
#include "scenes/UiKit.h"

namespace {

using UiKit::RectOf;

// Above the game's own UI, below the shared overlays (loading, popups).
constexpr int kPanelSortingOrder = 40;
// Higher than the panel's order, so the coins fly over the card and not behind it.
constexpr int kCoinSortingOrder = 45;

constexpr Color kNextGreen{0.30f, 0.74f, 0.29f, 1.0f};
constexpr Color kRestartOrange{0.96f, 0.55f, 0.16f, 1.0f};
constexpr Color kVideoPurple{0.55f, 0.36f, 0.86f, 1.0f};
constexpr Color kRibbon{0.93f, 0.38f, 0.25f, 1.0f};
constexpr Color kCard{0.99f, 0.96f, 0.90f, 1.0f};

// `border` gives the slice margins that keep rounded corners in shape when a face is stretched.
// Pictures shown in their own proportions, such as the stars and marks, pass none.
std::shared_ptr<Sprite> PanelSprite(const std::string& name, Vector4 border = {}) {
    return Resources::LoadSprite("sprites/panel/" + name + ".png", 100.0f, border);
}

GameObject* AddRect(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* go = UI::CreateUIObject(name, parent);
    RectOf(go)->AnchorAt(anchor, position, size);
    return go;
}

// With playOnAwake off the source stays silent when its object is activated; the component it is
// handed to decides when it sounds.
AudioSource* AddSound(GameObject* go, const char* clip, float volume) {
    auto* source = go->AddComponent<AudioSource>();
    source->clip = AudioClip::Load(clip);
    source->playOnAwake = false;
    source->SetVolume(volume);
    return source;
}

// A rounded button face tinted `face`, a caption and, when given, a mark
// (a picture of sprites/panel) on its left.
Button* AddPanelButton(Transform* parent, const char* name, const std::string& caption, const char* mark,
                       Color face, Vector2 position, Vector2 size) {
    GameObject* go = AddRect(name, parent, {0.5f, 0.5f}, position, size);
    UiKit::AddImage(go, PanelSprite("button", {30, 30, 30, 30}), face, true);
    auto* button = go->AddComponent<Button>();
    // The mark is sized from the height at build time. For a height of 140 it is 70 wide and
    // covers 34 to 104 from the left edge, and the label starts at 126. GameOverLayout may resize
    // the button later, but the mark and this inset stay the same.
    const float markSize = size.y * 0.5f;
    Text* text = UiKit::AddText(go->transform(), "Label", caption, 54, Color::White(), FontStyle::Bold);
    RectOf(text->gameObject())->StretchToParent(mark ? markSize + 56.0f : 20.0f, 14.0f, 20.0f, 6.0f);
    // Needed for long translations and for landscape: a button 370 wide with a mark of 70 leaves
    // the label only 370 - 126 - 20 = 224 units.
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 28;
    text->resizeTextMaxSize = 54;
    if (mark) {
        GameObject* icon = AddRect("Mark", go->transform(), {0.0f, 0.5f}, {34.0f + markSize * 0.5f, 4.0f},
                                {markSize, markSize});
        RectOf(icon)->pivot = {0.5f, 0.5f};
        UiKit::AddImage(icon, PanelSprite(mark), Color::White(), false)->preserveAspect = true;
    }
    go->AddComponent<PopIn>()->Duration = 0.3f;
    return button;
}

// Index 1 is the middle star, so indices 0, 1 and 2 stand at x = -250, 0 and 250.
Star* AddStar(Transform* row, int index, float size, float raise) {
    const float x = (index - 1) * 250.0f;
    GameObject* go = AddRect(("Star" + std::to_string(index)).c_str(), row, {0.5f, 0.5f}, {x, raise}, {size, size});
    Image* image = UiKit::AddImage(go, PanelSprite("star"), Color::White(), false);
    image->preserveAspect = true;
    auto* star = go->AddComponent<Star>();
    star->_StarImage = image;
    auto* pop = go->AddComponent<PopIn>();
    pop->Duration = 0.4f;
    // Only an earned star rings.
    pop->Sound = AddSound(go, "sounds/star_chime.wav", 0.7f);
    // Compared when the pop-in asks, not when it is built, so the star must have its final colour
    // by then. The match is exact: a colour still fading towards _EnabledColor would stay silent.
    // Both captured pointers belong to the same object as the PopIn.
    pop->PlaySoundIf = [star, image] { return image->color == star->_EnabledColor; };
    return star;
}

ParticleSystem* BuildFireworks() {
    // World space, over the lathe above the card: the canvases draw over the
    // world, so sparks there are never hidden behind the card.
    GameObject* go = GameObject::Create("Fireworks");
    // The object has no parent, so deactivating the panel's root does not deactivate the sparks
    // with it.
    go->transform()->SetPosition({0.0f, 3.6f, -1.0f});
    auto* sparks = go->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->looping = false;
    sparks->duration = 1.2f;
    sparks->burstCount = 140;
    sparks->rateOverTime = 70.0f;
    sparks->startLifetime = 1.3f;
    sparks->startSpeed = 5.5f;
    sparks->startSize = 0.32f;
    sparks->gravityModifier = 0.45f;
    sparks->coneAngle = 180.0f;
    // Room for one whole run: the burst of 140 plus 70 per second over 1.2 seconds makes 224
    // sparks. Raise this along with the burst or the rate, or sparks will be dropped at the cap.
    sparks->maxParticles = 400;
    sparks->startColor = {1.0f, 0.82f, 0.35f, 1.0f};
    auto* renderer = go->AddComponent<ParticleSystemRenderer>();
    renderer->sortingOrder = 30;
    renderer->material()->SetMainTexture(Resources::LoadTexture("sprites/panel/spark.png"));
    renderer->material()->SetFloat("_Lerp", 0.0f);
    return sparks;
}

// The log's finish: a slow swell of its girth and back, once, on "FinishAnim".
Animator* AddFinishAnimation(GameObject* log) {
    // The curves hold absolute scales taken from the log now, so the log must have its final scale
    // before this call. A log scaled later would jump back to the old size when the clip plays.
    const Vector3 s = log->transform()->localScale();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "LogFinish";
    clip->length = 1.2f;
    // Y and Z are the girth: a base of 1 rises to 1.08 at 0.45 seconds and is back at 1 by 1.2.
    // The log's length runs along X, which is held constant below.
    for (auto [property, base] : {std::pair{AnimatedProperty::ScaleY, s.y}, std::pair{AnimatedProperty::ScaleZ, s.z}})
        clip->Add(property, AnimationCurve({{0.0f, base, 0.0f, 0.0f},
                                            {0.45f, base * 1.08f, 0.0f, 0.0f},
                                            {1.2f, base, 0.0f, 0.0f}}));
    clip->Add(AnimatedProperty::ScaleX, AnimationCurve::Constant(0.0f, 1.2f, s.x));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", nullptr);
    controller->AddState("Finish", clip);
    controller->AddTransition("", "Finish", "FinishAnim");
    auto* animator = log->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller;
    animator->SetEnabled(false);  // the panel enables it
    return animator;
}

// `target` is where the coins head for, and it is null when the scene has no coin label.
CoinEffect* BuildCoinBurst(Transform* canvas, Transform* target) {
    // Where the stars stand on the card; GameOverLayout keeps it there.
    GameObject* go = AddRect("CoinEffect", canvas->transform(), {0.0f, 0.0f}, {540.0f, 960.0f}, {10.0f, 10.0f});
    // GameOverLayout writes the star row's screen position into anchoredPosition, so the anchor
    // has to stay at the lower-left corner and the pivot at the centre. The position of (540, 960)
    // lasts only until then.
    RectOf(go)->pivot = {0.5f, 0.5f};
    auto* effect = go->AddComponent<CoinEffect>();
    auto coin = CoinIcon::CoinSprite();
    // The lambda holds the sprite by shared pointer, which keeps it loaded for as long as the
    // template can still make coins.
    effect->_CoinTemplate = Template("Coin", [coin](Transform* parent) {
        GameObject* c = UI::CreateUIObject("Coin", parent);
        RectOf(c)->AnchorAt({0.5f, 0.5f}, {0.0f, 0.0f}, {58.0f, 58.0f});
        UiKit::AddImage(c, coin, Color::White(), false);
        return c;
    });
    effect->_RadiusMin = 120.0f;
    effect->_RadiusMax = 380.0f;
    effect->_BurstSpeed = 2.2f;
    // Fast out, easing into the ring.
    effect->_BurstAnimCurve = AnimationCurve({{0.0f, 2.0f, 0.0f, -2.0f}, {1.0f, 0.35f, -1.0f, 0.0f}});
    effect->_ToTargetSpeed = 900000.0f;
    effect->_TargetPoint = Ref<Transform>(target);
    effect->ArrivalSound = AddSound(go, "sounds/coin_tick.wav", 0.45f);
    return effect;
}

}  // namespace

// The manager, log and main UI in `parts` may be null. Without a manager the next, restart and
// skip buttons get no handlers and the coins no target; without a log there is no finish
// animation.
LevelCompletePanel* BuildGameOverPanel(const GameOverPanelParts& parts) {
    GameObject* canvas = ScreenFit::CreateCanvas("GameOverCanvas");
    canvas->GetComponent<Canvas>()->sortingOrder = kPanelSortingOrder;
    GameObject* root = UI::CreateUIObject("GameOverPanel", canvas->transform());
    RectOf(root)->StretchToParent();
    // The panel holds only controls: the whole of it keeps to the safe area.
    root->AddComponent<SaveArea>()->_CanvasRect = RectOf(canvas);

    // The card pops in inside a holder that GameOverLayout places for the screen's shape.
    // Tall enough for the deviation band between the percentage and the buttons.
    GameObject* holder = AddRect("CardHolder", root->transform(), {0.5f, 0.0f}, {0.0f, 150.0f}, {860.0f, 1060.0f});
    GameObject* card = UI::CreateUIObject("Card", holder->transform());
    RectOf(card)->StretchToParent();
    UiKit::AddImage(card, PanelSprite("card", {40, 40, 40, 40}), kCard, true);
    // The pop-in sits on the card, not on the holder, because GameOverLayout sets the holder's
    // scale in landscape and the two should not share one transform.
    card->AddComponent<PopIn>()->Duration = 0.3f;

    GameObject* ribbon = AddRect("Ribbon", card->transform(), {0.5f, 1.0f}, {0.0f, 10.0f}, {760.0f, 190.0f});
    UiKit::AddImage(ribbon, PanelSprite("ribbon"), kRibbon, false);
    // "Level" stands only until the panel opens, when GameOverLayout writes the active level's
    // number here. The text is verbatim because that call already localizes it.
    Text* titleText = UiKit::AddText(ribbon->transform(), "Title", "Level", 72, Color::White(), FontStyle::Bold,
                                      UiKit::TextKind::Verbatim);
    RectOf(titleText->gameObject())->StretchToParent(90.0f, 50.0f, 90.0f, 10.0f);

    GameObject* stars = AddRect("Stars", card->transform(), {0.5f, 1.0f}, {0.0f, -230.0f}, {760.0f, 240.0f});
    auto* panel = root->AddComponent<LevelCompletePanel>();
    for (int i = 0; i < 3; ++i) {
        // The middle star is larger and raised. It covers -125 to 125 and its neighbours end at
        // -150 and 150, which leaves 25 units between them.
        Star* star = AddStar(stars->transform(), i, i == 1 ? 250.0f : 200.0f, i == 1 ? 30.0f : 0.0f);
        star->gameObject()->SetActive(false);
        // The order matters: _Stars[i] carries the mark of StarPercentage[i], which must therefore
        // have at least three entries.
        panel->_Stars.emplace_back(star);
        // Each star carries its mark: a star needs a match above it.
        Text* mark = UiKit::AddText(star->transform(), "Mark", ">" + std::to_string(GameSettings::StarPercentage[i]) + "%",
                                    i == 1 ? 50 : 42, UiKit::kInk, FontStyle::Bold, UiKit::TextKind::Verbatim);
        const float starSize = i == 1 ? 250.0f : 200.0f;
        // The mark scales with its star and sits a little below the centre: 20 down and 155 wide
        // on the middle star, 16 down and 124 wide on the others.
        RectOf(mark->gameObject())->AnchorAt({0.5f, 0.5f}, {0.0f, -0.08f * starSize}, {0.62f * starSize, 60.0f});
        mark->resizeTextForBestFit = true;
        mark->resizeTextMinSize = 20;
        mark->resizeTextMaxSize = mark->fontSize;
    }

    Text* percentage = UiKit::AddText(card->transform(), "Percentage", "0%", 120, UiKit::kInk, FontStyle::Bold,
                                       UiKit::TextKind::Verbatim);
    RectOf(percentage->gameObject())->AnchorAt({0.5f, 1.0f}, {0.0f, -440.0f}, {700.0f, 140.0f});
    Text* caption = UiKit::AddText(card->transform(), "Caption", "match", 40, {0.55f, 0.45f, 0.38f, 1.0f});
    RectOf(caption->gameObject())->AnchorAt({0.5f, 1.0f}, {0.0f, -576.0f}, {700.0f, 46.0f});
    // Where the carved log strays from the target, over the buttons.
    DeviationBand* band = DeviationBandView::Build(card->transform(), {760.0f, 150.0f}, UiKit::kInk, 44);
    // The fit is tight: on a card 1060 high the band runs from 430 down to 280 above the lower
    // edge, and the button groups reach up to 275. Making either taller needs a taller holder.
    RectOf(band->gameObject())->AnchorAt({0.5f, 1.0f}, {0.0f, -630.0f}, {760.0f, 150.0f});
    band->_Controller = parts.controller;

    GameSceneManager* manager = parts.manager;
    // Upright the two buttons of a group stand one above the other; on the
    // screen's side, where the card is shown smaller, side by side and taller.
    const Vector2 primaryAt{0.0f, 55.0f}, primarySize{600.0f, 140.0f};
    // Offsets are from the group's centre. The primary button covers -15 to 125 and the secondary
    // -133 to -23, so 8 units lie between them.
    const Vector2 secondaryAt{0.0f, -78.0f}, secondarySize{520.0f, 110.0f};
    // Side by side the buttons cover -375 to -5 and 5 to 375, which just fits the group's width of
    // 760.
    const Vector2 leftAt{-190.0f, 0.0f}, rightAt{190.0f, 0.0f}, sideSize{370.0f, 170.0f};
    GameObject* next = AddRect("NextLevelButtons", card->transform(), {0.5f, 0.0f}, {0.0f, 25.0f}, {760.0f, 250.0f});
    Button* nextLevel = AddPanelButton(next->transform(), "NextLevel", "Next Level", "arrow", kNextGreen, primaryAt,
                                       primarySize);
    Button* triple = AddPanelButton(next->transform(), "TripleCoins", "Coins x3", "video", kVideoPurple, secondaryAt,
                                    secondarySize);
    // This group takes the same rectangle as the next-level one, so the two would overlap if both
    // were active.
    GameObject* retry = AddRect("RestartLevelButtons", card->transform(), {0.5f, 0.0f}, {0.0f, 25.0f}, {760.0f, 250.0f});
    Button* restart = AddPanelButton(retry->transform(), "Restart", "Restart", nullptr, kRestartOrange, primaryAt,
                                     primarySize);
    Button* skip = AddPanelButton(retry->transform(), "SkipLevel", "Skip level", "video", kVideoPurple, secondaryAt,
                                  secondarySize);
    // After a fail the line under the percentage says what a star needed, in
    // place of the "match" caption (204 above the buttons is the caption's
    // place on the card, clear of the band).
    Text* rule = UiKit::AddText(retry->transform(), "StarRule", "", 40, {0.55f, 0.45f, 0.38f, 1.0f}, FontStyle::Bold);
    // As a child of the retry group the line is active only while that group is, so it never shows
    // beside the next-level buttons.
    RectOf(rule->gameObject())->AnchorAt({0.5f, 1.0f}, {0.0f, 204.0f}, {700.0f, 48.0f});
    auto* ruleNote = rule->gameObject()->AddComponent<StarRuleNote>();
    ruleNote->_Label = Ref<Text>(rule);
    ruleNote->_Caption = Ref<GameObject>(caption->gameObject());
    std::vector<GameOverLayout::ButtonSpot> spots;
    // In landscape the primary button of either group goes to the right and the video button to
    // the left.
    for (Button* primary : {nextLevel, restart})
        spots.push_back({Ref<RectTransform>(RectOf(primary->gameObject())), primaryAt, primarySize, rightAt, sideSize});
    for (Button* secondary : {triple, skip})
        spots.push_back({Ref<RectTransform>(RectOf(secondary->gameObject())), secondaryAt, secondarySize, leftAt, sideSize});
    next->SetActive(false);
    retry->SetActive(false);
    // The handlers keep a plain pointer to the manager, so it has to outlive these buttons.
    if (manager) {
        nextLevel->onClick.Subscribe([manager] { manager->Button_NextLevel(); });
        restart->onClick.Subscribe([manager] { manager->Button_Restart(); });
        skip->onClick.Subscribe([manager] { manager->Button_NextLevelWatchAd(); });
    }
    // Tripling is handled by the panel itself, so it is wired even without a manager.
    triple->onClick.Subscribe([panel] { panel->Button_Get3XCoins(); });

    panel->_PercentageTextObj = percentage;
    panel->_NextLevelButtons = next;
    panel->_RestartLevelButtons = retry;
    panel->_NextLevelButton = nextLevel->gameObject();
    panel->_RestartLevelButton = restart->gameObject();
    panel->TripleCoinsControl = triple->gameObject();
    panel->_PercentageFillSpeed = 0.8f;
    panel->_StarPopupDelay = 0.45f;
    panel->_Fireworks = BuildFireworks();
    if (parts.log) panel->_LogAnimator = AddFinishAnimation(parts.log);
    if (parts.mainUI) panel->_MainUIObject = parts.mainUI;

    // This canvas is not a child of the panel's root and gets no SaveArea here. GameOverLayout
    // places the coin origin from screen pixels, so an inset on its parent would shift the burst
    // off the stars.
    GameObject* coinCanvas = ScreenFit::CreateCanvas("CoinCanvas");
    coinCanvas->GetComponent<Canvas>()->sortingOrder = kCoinSortingOrder;
    // The label belongs to the manager. It gets a CoinText only if it has none, so building the
    // panel does not add a second one.
    Text* coinLabel = manager ? manager->CoinText : nullptr;
    // The label follows the balance like every coin label of the game.
    if (coinLabel && !coinLabel->GetComponent<CoinText>()) coinLabel->gameObject()->AddComponent<CoinText>();
    CoinEffect* coins = BuildCoinBurst(coinCanvas->transform(), coinLabel ? coinLabel->transform() : nullptr);
    panel->_CoinEffect = coins;

    auto* layout = root->AddComponent<GameOverLayout>();
    // The layout moves the holder and not the card, whose rectangle simply stretches to fill it.
    layout->_Card = RectOf(holder);
    layout->_CoinOrigin = RectOf(coins->gameObject());
    layout->_StarRow = RectOf(stars);
    layout->_Title = titleText;
    layout->_Buttons = std::move(spots);

    // Hidden last, once every reference is set, so that GameOverLayout::OnEnable finds the card,
    // stars and title when the panel is first opened.
    root->SetActive(false);
    if (manager) manager->_GameOverPanel = root;
    return panel;
}

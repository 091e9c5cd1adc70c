/*
 * Builds the splash scene and the keyframed clips that time it. The logo's animator runs Intro,
 * then Idle, and on the "Finish" trigger a closing clip whose event asks for the next scene; the
 * title has an animator of its own. The splash manager receives the scene name, the backup delay
 * and the logo's animator, so the logo has to be built before it. Clips find their targets by
 * child name, which ties the names in BuildLogo to the strings in the clips.
 */
#include "scenes/SplashScene.h"

#include <memory>

#include "menus/LogoLoading.h"
#include "menus/SplashScreenManager.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/texture.h"
#include "platform/ui.h"
#include "scenes/ScreenFit.h"
#include "scenes/UiKit.h"

namespace {

// Seconds after start at which the finish is forced: the intro has played
// and the logo has been seen standing still for a moment.
constexpr float kBackupDelay = 2.3f;
// Must not be shorter than the latest intro key, the spindle's at 1.45, or the movement is cut off
// before it settles.
constexpr float kIntroLength = 1.6f;
// Also the time of the last keys of the finish, so the movements stretch with it. It must stay
// above kLoadSceneAt, or the clip ends before its event is reached.
constexpr float kFinishLength = 0.5f;
// The key frame of the finish at which the next scene is loaded.
constexpr float kLoadSceneAt = 0.46f;
// Where the logo stands: the upper middle of the view in either orientation.
constexpr float kViewHalfHeight = 5.0f;
// The view runs from -5 to 5, so 1.1 is 61% of the way up; the title sits at 25%.
constexpr float kLogoY = 1.1f;

constexpr Color kBackground{0.13f, 0.09f, 0.07f, 1.0f};
// Alpha starts at zero because the intro fades the glow in.
constexpr Color kGlow{1.0f, 0.72f, 0.38f, 0.0f};
constexpr Color kCream{0.98f, 0.93f, 0.84f, 1.0f};
constexpr Color kChip{0.95f, 0.80f, 0.56f, 1.0f};

AnimationCurve Keys(std::initializer_list<std::pair<float, float>> points) {
    std::vector<Keyframe> keys;
    for (auto [t, v] : points) keys.push_back({t, v, 0.0f, 0.0f});
    return AnimationCurve(std::move(keys));
}

// `name` is the path the clips look the part up by. A higher `pixelsPerUnit` draws the picture
// smaller: at 105, 210 pixels make 2 world units.
SpriteRenderer* AddSprite(Transform* parent, const std::string& name, const std::string& picture,
                          float pixelsPerUnit, int order, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->sprite = Resources::LoadSprite("sprites/splash/" + picture, pixelsPerUnit);
    renderer->sortingOrder = order;
    renderer->color = color;
    return renderer;
}

// Chips thrown off the spindle while it is turned out, once.
void AddChips(Transform* logo) {
    GameObject* go = GameObject::Create("Chips", logo);
    go->transform()->SetLocalPosition({0.0f, 0.0f, -0.1f});
    auto* chips = go->AddComponent<ParticleSystem>();
    // Emission runs once for 1.1 seconds: about 60 chips at 55 a second plus the burst of 12, some
    // 72 in all and well under the limit of 120. The last ones vanish 2.2 seconds after it starts,
    // just before the forced finish at 2.3.
    chips->looping = false;
    chips->duration = 1.1f;
    chips->startColor = kChip;
    chips->startSize = 0.17f;
    chips->startSpeed = 3.6f;
    chips->rateOverTime = 55.0f;
    chips->burstCount = 12;
    chips->gravityModifier = 0.7f;
    chips->startLifetime = 1.1f;
    chips->coneAngle = 180.0f;
    chips->maxParticles = 120;
    auto* renderer = go->AddComponent<ParticleSystemRenderer>();
    renderer->sortingOrder = 3;
    renderer->material()->SetMainTexture(Resources::LoadTexture("sprites/particles/chip.png"));
    renderer->material()->SetFloat("_Lerp", 0.0f);
}

// The medallion spins in and settles as the logo grows, then the spindle is
// turned out from its middle.
std::shared_ptr<AnimationClip> IntroClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "LogoIntro";
    clip->length = kIntroLength;
    // Two full turns in 1.1 seconds. The steep first slope of 1600 degrees a second and the zero
    // slope at the end make it start fast and coast to a stop upright.
    clip->Add(AnimatedProperty::RotationZ,
              AnimationCurve({{0.0f, -720.0f, 0.0f, 1600.0f}, {1.1f, 0.0f, 0.0f, 0.0f}}), "Medallion");
    clip->Add(AnimatedProperty::ColorA, Keys({{0.0f, 0.0f}, {0.35f, 1.0f}}), "Medallion");
    // No path is given, so this scales the logo itself and its children with it: 6% too large at
    // 0.9, then back to full size.
    for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY})
        clip->Add(axis, Keys({{0.0f, 0.3f}, {0.9f, 1.06f}, {1.15f, 1.0f}}));
    // Scaling X alone from zero draws the spindle out sideways from its middle. It waits until
    // 0.65, when the medallion is already fully visible.
    clip->Add(AnimatedProperty::ScaleX, Keys({{0.0f, 0.0f}, {0.65f, 0.0f}, {1.3f, 1.04f}, {1.45f, 1.0f}}),
              "Spindle");
    clip->Add(AnimatedProperty::ColorA, Keys({{0.0f, 0.0f}, {0.65f, 0.0f}, {0.85f, 1.0f}}), "Spindle");
    // Ends at 0.4, the value the idle clip starts from, so the glow does not jump between the two.
    clip->Add(AnimatedProperty::ColorA, Keys({{0.0f, 0.0f}, {0.3f, 0.0f}, {1.4f, 0.4f}}), "Glow");
    return clip;
}

// While the logo waits for the finish, its glow breathes.
std::shared_ptr<AnimationClip> IdleClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "LogoIdle";
    clip->length = 1.6f;
    clip->loop = true;
    // First and last key are equal and the last lies at the clip's length, so the loop has no
    // visible seam.
    clip->Add(AnimatedProperty::ColorA, Keys({{0.0f, 0.4f}, {0.8f, 0.55f}, {1.6f, 0.4f}}), "Glow");
    return clip;
}

// The medallion gives a last turn, the logo swells a touch and shrinks away,
// and near the end the key frame loads the next scene.
std::shared_ptr<AnimationClip> FinishClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "LogoFinish";
    clip->length = kFinishLength;
    // Starts from the zero angle the intro ended on and gathers speed up to 1400 degrees a second,
    // the reverse of the spin in.
    clip->Add(AnimatedProperty::RotationZ,
              AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {kFinishLength, 360.0f, 1400.0f, 0.0f}}), "Medallion");
    for (AnimatedProperty axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY})
        clip->Add(axis, Keys({{0.0f, 1.0f}, {0.12f, 1.08f}, {kFinishLength, 0.05f}}));
    for (const char* part : {"Medallion", "Spindle"})
        clip->Add(AnimatedProperty::ColorA, Keys({{0.0f, 1.0f}, {0.2f, 1.0f}, {kFinishLength, 0.0f}}), part);
    clip->Add(AnimatedProperty::ColorA, Keys({{0.0f, 0.4f}, {kFinishLength, 0.0f}}), "Glow");
    // At 0.46 the logo is down to about a twelfth of its size and 5% opacity, so the change of
    // scene hardly shows. The handler is looked up by this name, so renaming the method means
    // changing the string. When the finish is forced at 2.3, this comes at about 2.76 seconds.
    clip->events.push_back({kLoadSceneAt, "AnimationEvent_LoadScene"});
    return clip;
}

Animator* BuildLogo() {
    GameObject* logo = GameObject::Create("Logo");
    logo->transform()->SetPosition({0.0f, kLogoY, 0.0f});
    AddSprite(logo->transform(), "Glow", "glow.png", 40.0f, 0, kGlow);
    AddSprite(logo->transform(), "Medallion", "medallion.png", 105.0f, 1, Color::White());
    AddSprite(logo->transform(), "Spindle", "spindle.png", 140.0f, 2, Color::White());
    AddChips(logo->transform());

    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Intro", IntroClip());
    controller->AddState("Idle", IdleClip());
    controller->AddState("Finish", FinishClip());
    // Without a trigger, Idle follows when Intro has played out. The next transition names no
    // source state, so Finish can also break into an intro that is still running.
    controller->AddTransition("Intro", "Idle", "");
    controller->AddTransition("", "Finish", "Finish");
    auto* animator = logo->AddComponent<Animator>();
    animator->runtimeAnimatorController = controller;
    logo->AddComponent<LogoLoading>();
    return animator;
}

// The game's name and a line under it, rising and fading up once the
// medallion has landed.
void BuildTitle() {
    GameObject* canvas = ScreenFit::CreateCanvas("Canvas");
    GameObject* group = UI::CreateUIObject("Title", ScreenFit::AddSafeArea(canvas->transform()));
    UiKit::RectOf(group)->AnchorAt({0.5f, 0.25f}, {0.0f, 0.0f}, {1000.0f, 280.0f});
    // Keeps the title invisible until its animator applies the first key.
    group->AddComponent<CanvasGroup>()->alpha = 0.0f;
    Text* name = UiKit::AddText(group->transform(), "Name", "Spindle", 150, kCream, FontStyle::Bold,
                                 UiKit::TextKind::Verbatim);
    UiKit::RectOf(name->gameObject())->AnchorAt({0.5f, 0.5f}, {0.0f, 36.0f}, {1000.0f, 180.0f});
    Text* line = UiKit::AddText(group->transform(), "Line", "turn it, shape it, paint it", 46,
                                UiKit::kAccent, FontStyle::Normal);
    UiKit::RectOf(line->gameObject())->AnchorAt({0.5f, 0.5f}, {0.0f, -82.0f}, {1000.0f, 64.0f});

    auto clip = std::make_shared<AnimationClip>();
    clip->name = "TitleIn";
    clip->length = 1.4f;
    // Nothing moves before 0.8; then the title fades up by 1.3 and stops rising at 1.4, at the
    // zero height it was anchored to. No clip fades it out again, so it stays while the logo
    // shrinks away.
    clip->Add(AnimatedProperty::Alpha, Keys({{0.0f, 0.0f}, {0.8f, 0.0f}, {1.3f, 1.0f}}));
    clip->Add(AnimatedProperty::PositionY, Keys({{0.0f, -60.0f}, {0.8f, -60.0f}, {1.4f, 0.0f}}));
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("In", clip);
    group->AddComponent<Animator>()->runtimeAnimatorController = controller;
}

}  // namespace

void BuildSplashScene(const std::string& nextSceneName) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* view = camera->AddComponent<Camera>();
    view->orthographicSize = kViewHalfHeight;
    view->backgroundColor = kBackground;
    camera->transform()->SetPosition({0, 0, -10});

    // The animator returned here is what the manager drives as `loadingAnim`.
    Animator* logo = BuildLogo();
    BuildTitle();

    auto* manager = GameObject::Create("SplashScreenManager")->AddComponent<SplashScreenManager>();
    manager->nextSceneName = nextSceneName;
    manager->loadSceneBackupDelay = kBackupDelay;
    manager->loadingAnim = logo;
}

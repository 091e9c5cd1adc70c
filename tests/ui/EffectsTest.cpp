/*
 * Drives curves, clip animation and particles over stepped time and compares the resulting values
 * and states. Curves are evaluated directly; for the animator they are bound to properties in
 * clips, the clips become states of a controller, and the animator writes the sampled values into
 * components of its object and a child. Scenes are built inside the fixture's callback, and the
 * tests then step frames or seconds. Times are chosen well away from clip ends and lifetimes, or
 * bounds are loose, so that frame rounding does not decide a result.
 */
#include <gtest/gtest.h>

#include "platform/animation.h"
#include "tests/ui/UiFixture.h"

namespace {

TEST(AnimationCurve, HermiteThroughKeysWithTangentsAndHeldEnds) {
    // The slope is 2, so t = 0.5 gives 1; times before 0 or after 2 hold the end values 0 and 4.
    AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    // At t = 0.25, 3t^2 - 2t^3 = 0.1875 - 0.03125 = 0.15625.
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // Each key is time, value, incoming and outgoing tangent. Both values are 0, so the height at
    // t = 0.5 comes from the tangents alone: 4 * 0.125 + (-4) * (-0.125) = 1.
    AnimationCurve bump({{0, 0, 0, 4}, {1, 0, -4, 0}});  // rises and comes back
    const struct {
        const AnimationCurve* curve;
        float t, expected;
    } cases[] = {
        {&linear, -1, 0}, {&linear, 0.5f, 1}, {&linear, 1, 2}, {&linear, 3, 4},
        {&ease, 0.5f, 0.5f}, {&ease, 0.25f, 0.15625f},  // smoothstep
        {&bump, 0.5f, 1.0f}, {&bump, 1.0f, 0.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-4f) << "t = " << c.t;
    // A curve without keys evaluates to 0.
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(0.3f), 0.0f);
}

// Counts clip events by handler name.
class EventCounter : public Component, public IAnimationEventReceiver {
public:
    int shown = 0;
    // The return value tells the caller whether this receiver took the event, so other handler
    // names are declined and not counted.
    bool OnAnimationEvent(const std::string& handler) override {
        if (handler != "AnimationEvent_Shown") return false;
        ++shown;
        return true;
    }
};

// Builds a chain of three states: Hidden waits for the Show trigger, Pop plays once for half a
// second, and Idle loops. Pop and Idle animate different properties, so values left behind by Pop
// can still be read during Idle.
std::shared_ptr<AnimatorController> PopController() {
    auto pop = std::make_shared<AnimationClip>();
    pop->name = "Pop";
    pop->length = 0.5f;
    pop->Add(AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 0, 0.5f, 1));
    pop->Add(AnimatedProperty::Alpha, AnimationCurve::Linear(0, 0, 0.5f, 1));
    // The last argument names the child to animate, where the tracks without it act on the
    // animator's own object.
    pop->Add(AnimatedProperty::PositionY, AnimationCurve::Linear(0, 0, 0.5f, 50), "Child");
    // Half way through the clip, so a test can stop on either side of it.
    pop->events.push_back({0.25f, "AnimationEvent_Shown"});
    auto idle = std::make_shared<AnimationClip>();
    idle->name = "Idle";
    idle->length = 1;
    idle->loop = true;
    idle->Add(AnimatedProperty::ColorR, AnimationCurve::Constant(0, 1, 0.25f));
    auto controller = std::make_shared<AnimatorController>();
    // A state without a clip; as the first one added it is where the animator starts.
    controller->AddState("Hidden", nullptr);
    controller->AddState("Pop", pop);
    controller->AddState("Idle", idle);
    controller->AddTransition("Hidden", "Pop", "Show");
    // With no trigger name the transition is taken when Pop's clip ends.
    controller->AddTransition("Pop", "Idle", "");
    return controller;
}

TEST(Animator, TriggerPlaysTheClipFiresItsEventOnceAndMovesOnAtTheEnd) {
    Animator* animator = nullptr;
    EventCounter* counter = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* child = nullptr;
    Image* image = nullptr;
    UiFixture ui([&] {
        RectTransform* root = PlainCanvas();
        RectTransform* star = Child("Star", root, {0.5f, 0.5f}, {}, {100, 100});
        group = star->gameObject()->AddComponent<CanvasGroup>();
        image = star->gameObject()->AddComponent<Image>();
        child = Child("Child", star, {0.5f, 0.5f}, {}, {10, 10});
        animator = star->gameObject()->AddComponent<Animator>();
        animator->runtimeAnimatorController = PopController();
        counter = star->gameObject()->AddComponent<EventCounter>();
    });
    ui.app.StepFrames(10);
    EXPECT_EQ(animator->currentState(), "Hidden");
    animator->SetTrigger("Show");
    // At about 0.2 s alpha is 0.2 / 0.5 = 0.4 and the event at 0.25 s is still ahead. Entering Pop
    // has used up the trigger.
    ui.app.StepSeconds(0.2f);
    EXPECT_EQ(animator->currentState(), "Pop");
    EXPECT_FALSE(animator->IsTriggerSet("Show"));
    EXPECT_EQ(counter->shown, 0);
    EXPECT_GT(group->alpha, 0.2f);
    EXPECT_LT(group->alpha, 0.6f);
    ui.app.StepSeconds(0.2f);
    EXPECT_EQ(counter->shown, 1);
    // The expected height comes from the animator's own clock, about 50 * 0.4 / 0.5 = 40, so it
    // holds whatever the exact frame times add up to.
    EXPECT_NEAR(child->anchoredPosition.y, 50 * animator->stateTime() / 0.5f, 0.01f);
    // About 0.9 s in all, past the end of Pop. Its final scale of 1 stays because Idle does not
    // animate scale, and the event count must not grow on the transition.
    ui.app.StepSeconds(0.5f);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(counter->shown, 1);
    EXPECT_NEAR(animator->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(image->color.r, 0.25f, 1e-4f);
    // A disabled animator holds still.
    animator->SetEnabled(false);
    float t = animator->stateTime();
    ui.app.StepFrames(5);
    EXPECT_EQ(animator->stateTime(), t);
}

// Every animated position, scale and colour channel lands on its own member
// and leaves the others as they were.
TEST(Animator, EachPropertyMovesOnlyItsOwnChannel) {
    // The order has to match seen and before below, since one index is used for all three.
    const AnimatedProperty properties[] = {
        AnimatedProperty::PositionX, AnimatedProperty::PositionY, AnimatedProperty::PositionZ,
        AnimatedProperty::ScaleX,    AnimatedProperty::ScaleY,    AnimatedProperty::ScaleZ,
        AnimatedProperty::ColorR,    AnimatedProperty::ColorG,    AnimatedProperty::ColorB,
        AnimatedProperty::ColorA,
    };
    // A new scene for each property, so that no value written for one channel carries over to the
    // next.
    for (std::size_t index = 0; index < std::size(properties); ++index) {
        SpriteRenderer* sprite = nullptr;
        UiFixture ui([&] {
            GameObject* thing = GameObject::Create("Thing");
            thing->transform()->SetLocalPosition({1, 2, 3});
            thing->transform()->SetLocalScale({4, 5, 6});
            sprite = thing->AddComponent<SpriteRenderer>();
            // The ten starting values differ from each other and from the animated 0.9, so a write
            // to the wrong member cannot go unnoticed.
            sprite->color = {0.1f, 0.2f, 0.3f, 0.4f};
            auto clip = std::make_shared<AnimationClip>();
            clip->name = "Hold";
            clip->length = 1;
            clip->loop = true;
            clip->Add(properties[index], AnimationCurve::Constant(0, 1, 0.9f));
            auto controller = std::make_shared<AnimatorController>();
            controller->AddState("Hold", clip);
            thing->AddComponent<Animator>()->runtimeAnimatorController = controller;
        });
        ui.app.StepFrames(2);
        Transform* t = sprite->transform();
        Vector3 p = t->localPosition(), sc = t->localScale();
        Color c = sprite->color;
        const float seen[] = {p.x, p.y, p.z, sc.x, sc.y, sc.z, c.r, c.g, c.b, c.a};
        const float before[] = {1, 2, 3, 4, 5, 6, 0.1f, 0.2f, 0.3f, 0.4f};
        for (std::size_t i = 0; i < std::size(seen); ++i)
            EXPECT_FLOAT_EQ(seen[i], i == index ? 0.9f : before[i]) << "animating channel " << index << ", reading " << i;
    }
}

TEST(ParticleSystem, PlayEmitsStopEndsPlayingAndParticlesLiveOut) {
    ParticleSystem* system = nullptr;
    UiFixture ui([&] {
        GameObject* go = GameObject::Create("Chips");
        system = go->AddComponent<ParticleSystem>();
        // Keeps the system idle until Play, so the burst can be counted from zero.
        system->playOnAwake = false;
        system->rateOverTime = 60;
        system->burstCount = 5;
        system->startLifetime = 0.5f;
        system->startColor = {1, 0.5f, 0, 1};
        go->AddComponent<ParticleSystemRenderer>()->material()->SetFloat("_Lerp", 0.4f);
    });
    EXPECT_FALSE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);
    system->Play();
    EXPECT_TRUE(system->isPlaying());
    // The burst appears inside Play itself, before any frame is stepped.
    EXPECT_EQ(system->particleCount(), 5);
    ui.app.StepSeconds(0.25f);
    int running = system->particleCount();
    // The burst of 5 plus 60 * 0.25 = 15 gives about 20, and none has reached its 0.5 s lifetime
    // yet; the bound leaves room for rounding.
    EXPECT_GT(running, 15);
    EXPECT_EQ(system->particles()[0].color.r, 1.0f);
    EXPECT_LT(system->particles()[0].color.a, 1.0f);  // fading
    system->Stop();
    EXPECT_FALSE(system->isPlaying());
    EXPECT_TRUE(system->IsAlive());
    // Longer than one lifetime, so even a particle born just before Stop is gone.
    ui.app.StepSeconds(0.6f);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->IsAlive());
    EXPECT_EQ(system->GetComponent<ParticleSystemRenderer>()->material()->GetFloat("_Lerp"), 0.4f);
}

TEST(ParticleSystem, AOneShotEffectStopsPlayingWhenItsParticlesAreGone) {
    ParticleSystem* system = nullptr;
    UiFixture ui([&] {
        system = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
        system->looping = false;
        system->duration = 0.2f;
        system->startLifetime = 0.3f;
        system->rateOverTime = 50;
    });
    EXPECT_TRUE(system->isPlaying());  // plays on awake
    // Emission ended at 0.2 s, but particles born near then live until about 0.5 s and keep the
    // system playing.
    ui.app.StepSeconds(0.3f);
    EXPECT_FALSE(system->isEmitting());
    EXPECT_TRUE(system->isPlaying());
    // Now at about 0.7 s, after the last particle has died.
    ui.app.StepSeconds(0.4f);
    EXPECT_FALSE(system->isPlaying());
}

}  // namespace

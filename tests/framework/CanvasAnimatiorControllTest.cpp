// A clip that switches its controller off, and the controller running again
// each time the object becomes active.

#include <gtest/gtest.h>

#include "engine/headless/HeadlessApp.h"
#include "framework/CanvasAnimatiorControll.h"
#include "platform/animation.h"

namespace {

// A panel whose pop-in clip ends by switching its controller off.
struct Panel {
    GameObject* go = nullptr;
    Animator* animator = nullptr;
    CanvasAnimatiorControll* control = nullptr;
};

// Runs inside the scene callback, so the panel belongs to the booted scene. The event names the
// component's method as a string, so renaming AnimationEvent_DisableAnimator means changing it
// here too. It fires at 0.25 s, before the clip's end at 0.3 s.
Panel BuildPanel() {
    Panel p;
    p.go = GameObject::Create("Panel");
    p.animator = p.go->AddComponent<Animator>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "PopIn";
    clip->length = 0.3f;
    clip->Add(AnimatedProperty::ScaleX, AnimationCurve::Linear(0, 0.8f, 0.3f, 1.0f));
    clip->events.push_back({0.25f, "AnimationEvent_DisableAnimator"});
    p.animator->runtimeAnimatorController = std::make_shared<AnimatorController>();
    p.animator->runtimeAnimatorController->AddState("PopIn", clip);
    p.control = p.go->AddComponent<CanvasAnimatiorControll>();
    return p;
}

class CanvasAnimatiorControllTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().RegisterScene("Test", [this] { panel = BuildPanel(); });
        ASSERT_TRUE(app.Boot("Test"));
    }
    HeadlessApp app{0.05f};
    Panel panel;
};

TEST_F(CanvasAnimatiorControllTest, TheClipSwitchesItOffAndEveryActivationSwitchesItOn) {
    EXPECT_TRUE(panel.animator->enabled());
    // At 0.05 s a frame, eight frames make 0.4 s.
    app.StepFrames(8);  // past the clip's event
    EXPECT_FALSE(panel.animator->enabled()) << "the clip's event reached the component";
    EXPECT_EQ(panel.control->anim.Get(), panel.animator) << "looked up on the same object and kept";
    // Two rounds show that switching on is not limited to the first activation. The direct call at
    // the end of each round turns the animator off again, so the next activation has something to
    // do.
    for (int round = 0; round < 2; ++round) {
        panel.go->SetActive(false);
        panel.go->SetActive(true);
        EXPECT_TRUE(panel.animator->enabled()) << "activation " << round + 1;
        panel.control->AnimationEvent_DisableAnimator();
        EXPECT_FALSE(panel.animator->enabled());
    }
    panel.control->AnimationEvent_EnableAnimator();
    EXPECT_TRUE(panel.animator->enabled());
}

TEST_F(CanvasAnimatiorControllTest, ASetControllerElsewhereIsTheOneSwitched) {
    GameObject* other = GameObject::Create("Other");
    auto* elsewhere = other->AddComponent<Animator>();
    // A reference that is already set takes precedence over the lookup on the component's own
    // object, so the panel's animator stays on.
    panel.control->anim = elsewhere;
    panel.control->AnimationEvent_DisableAnimator();
    EXPECT_FALSE(elsewhere->enabled());
    EXPECT_TRUE(panel.animator->enabled());
}

// The object has no Animator, so the lookup finds nothing. Both the direct call and the activation
// have to cope with a null reference, and it stays null afterwards.
TEST_F(CanvasAnimatiorControllTest, WithoutAControllerNothingHappens) {
    GameObject* bare = GameObject::Create("Bare");
    auto* control = bare->AddComponent<CanvasAnimatiorControll>();
    control->AnimationEvent_DisableAnimator();
    bare->SetActive(false);
    bare->SetActive(true);
    EXPECT_EQ(control->anim.Get(), nullptr);
}

}  // namespace

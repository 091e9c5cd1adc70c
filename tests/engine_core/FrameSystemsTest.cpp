// The per-frame systems (main camera, canvases, particle stepping) find
// components without searching the scene; they must still see exactly the
// live, active ones, including those made or destroyed during a frame.

#include <gtest/gtest.h>

#include "engine/headless/HeadlessApp.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace {

// Each test starts from a booted scene that builds nothing, so the cameras, effects and canvases
// it looks for are the ones it makes itself.
class FrameSystems : public ::testing::Test {
protected:
    void SetUp() override {
        app.world().RegisterScene("Empty", [] {});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on an app that
        // did not boot.
        ASSERT_TRUE(app.Boot("Empty"));
    }
    HeadlessApp app;
};

TEST_F(FrameSystems, MainCameraFollowsTagsActivationAndDestruction) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* plain = GameObject::Create("Plain");
    auto* first = plain->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first) << "an untagged camera is the fallback";
    GameObject* tagged = GameObject::Create("Tagged");
    tagged->SetTag("MainCamera");
    auto* main = tagged->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), main);
    // The tag is still set while the object is inactive, so the lookup has to weigh activity as
    // well as the tag.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), first);
    tagged->SetActive(true);
    // The object is switched on again first, so that only the destroy can explain why its camera
    // is no longer found.
    Object::Destroy(tagged);
    EXPECT_EQ(Camera::main(), first) << "a destroyed camera is gone at once";
    app.StepFrames(1);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(FrameSystems, OnlyActiveParticleSystemsStepAndNewOnesJoinAtOnce) {
    auto make = [](const char* name) {
        auto* s = GameObject::Create(name)->AddComponent<ParticleSystem>();
        // 30 frames of 1/60 s at 60 particles a second give about 30 particles, and a life of 10 s
        // outlasts the test, so a count of zero means the system was not stepped.
        s->rateOverTime = 60;
        s->startLifetime = 10;
        return s;
    };
    ParticleSystem* a = make("A");
    ParticleSystem* b = make("B");
    b->gameObject()->SetActive(false);
    app.StepFrames(30);
    EXPECT_GT(a->particleCount(), 0);
    EXPECT_EQ(b->particleCount(), 0) << "an inactive effect was stepped";
    ParticleSystem* c = make("C");
    // One system leaves just as another joins. The pointer a is not read again, because its memory
    // goes at the end of the frame.
    Object::Destroy(a->gameObject());
    app.StepFrames(30);
    EXPECT_GT(c->particleCount(), 0);
}

TEST_F(FrameSystems, CanvasesDrawInSortingOrderAndNestedOnesWithTheirRoot) {
    GameObject* back = UI::CreateCanvas("Back", {540, 960}, 0.5f);
    GameObject* front = UI::CreateCanvas("Front", {540, 960}, 0.5f);
    front->GetComponent<Canvas>()->sortingOrder = 5;
    back->GetComponent<Canvas>()->sortingOrder = 1;
    GameObject* nested = UI::CreateUIObject("Nested", front->transform());
    nested->AddComponent<Canvas>();
    GameObject* hidden = UI::CreateCanvas("Hidden", {540, 960}, 0.5f);
    hidden->SetActive(false);
    std::vector<Canvas*> order = UI::CanvasesInDrawOrder();
    // Four canvases exist, but Nested is left to its root Front and Hidden is inactive, which
    // leaves two.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0]->gameObject(), back);
    EXPECT_EQ(order[1]->gameObject(), front);
}

}  // namespace

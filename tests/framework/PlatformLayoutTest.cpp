// Objects shown on one platform only: set by the pass after the first scene
// and after every later load, hidden objects included, before any Start.

#include <gtest/gtest.h>

#include "engine/headless/HeadlessApp.h"
#include "framework/PlatformLayoutManager.h"
#include "framework/PlatformSpecificLayout.h"
#include "platform/device.h"

namespace {

// Checks that an object tied to one platform is shown or hidden by the platform the device
// reports, whatever state it was saved in. The fixture sets Android and adds the layout pass as a
// startup hook, both before a test calls Boot. Scenes are filled through PlatformObject, and
// SawActiveAtStart records whether an object got as far as its Start.
struct SawActiveAtStart : Component {
    bool started = false;
    void Start() override { started = true; }
};

GameObject* PlatformObject(const char* name, RuntimePlatform platform, bool savedActive, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<PlatformSpecificLayout>()->_Platform = platform;
    go->AddComponent<SawActiveAtStart>();
    // Set while the scene is being built, before its first frame, so it stands for the state saved
    // in the scene.
    go->SetActive(savedActive);
    return go;
}

class PlatformLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::SetRuntimePlatform(RuntimePlatform::Android);
        app.world().AddStartupHook(PlatformLayoutManager::OnRuntimeInitialization);
    }
    // The platform is set through a static call and would otherwise carry over into later tests.
    void TearDown() override { Device::SetRuntimePlatform(RuntimePlatform::LinuxPlayer); }
    HeadlessApp app;
};

TEST_F(PlatformLayoutTest, OnlyTheRunningPlatformsObjectsAreShown) {
    // These stay null until Boot runs the scene's builder, which fills them in.
    GameObject *ios = nullptr, *android = nullptr, *desktop = nullptr;
    app.world().RegisterScene("First", [&] {
        ios = PlatformObject("IosOnly", RuntimePlatform::IPhonePlayer, true);
        android = PlatformObject("AndroidOnly", RuntimePlatform::Android, false);
        desktop = PlatformObject("DesktopOnly", RuntimePlatform::LinuxPlayer, true);
    });
    ASSERT_TRUE(app.Boot("First"));
    app.StepFrames(1);
    EXPECT_FALSE(ios->activeSelf()) << "saved active, but not on this platform";
    EXPECT_TRUE(android->activeSelf()) << "saved inactive, but on this platform";
    EXPECT_FALSE(desktop->activeSelf());
    // Hidden before its first frame: it never started.
    EXPECT_FALSE(ios->GetComponent<SawActiveAtStart>()->started);
    EXPECT_TRUE(android->GetComponent<SawActiveAtStart>()->started);
}

TEST_F(PlatformLayoutTest, HiddenPopupsAndLaterScenesGetTheirStateToo) {
    GameObject *inPopup = nullptr, *popup = nullptr, *later = nullptr, *laterIos = nullptr;
    app.world().RegisterScene("First", [&] {
        popup = GameObject::Create("Popup");
        inPopup = PlatformObject("IosStoreLink", RuntimePlatform::IPhonePlayer, true, popup->transform());
        // Hides the child through its parent while the child's own flag stays on, so the pass must
        // also visit objects under inactive parents.
        popup->SetActive(false);
    });
    app.world().RegisterScene("Second", [&] {
        GameObject* hidden = GameObject::Create("HiddenPanel");
        later = PlatformObject("AndroidOnly", RuntimePlatform::Android, false, hidden->transform());
        laterIos = PlatformObject("IosOnly", RuntimePlatform::IPhonePlayer, true);
        hidden->SetActive(false);
    });
    ASSERT_TRUE(app.Boot("First"));
    app.StepFrames(1);
    EXPECT_FALSE(inPopup->activeSelf());
    popup->SetActive(true);  // shown later: the object stays hidden
    app.StepFrames(1);
    EXPECT_FALSE(inPopup->activeInHierarchy());

    SceneManager::LoadScene("Second");
    app.StepFrames(1);
    // Its parent is hidden, so only its own flag can show that the pass switched it on.
    EXPECT_TRUE(later->activeSelf());
    EXPECT_FALSE(laterIos->activeSelf());
    EXPECT_FALSE(laterIos->GetComponent<SawActiveAtStart>()->started);
}

}  // namespace

// Two Worlds in one process keep their own engine state: the hit test, the
// press being routed, the routines and the queue of posted work.

#include <gtest/gtest.h>

#include "engine/headless/HeadlessApp.h"
#include "platform/input.h"

namespace {

TEST(TwoWorlds, AHitTestSetInOneIsNotSeenByTheOther) {
    GameObject* marker = nullptr;
    HeadlessApp first;
    first.world().RegisterScene("S", [&] { marker = GameObject::Create("Marker"); });
    ASSERT_TRUE(first.Boot("S"));
    EventSystem::SetHitTest([&](Vector2, std::vector<GameObject*>& hits) { hits.push_back(marker); });
    EXPECT_EQ(EventSystem::RaycastAll({1, 1}).size(), 1u);
    {
        HeadlessApp second;
        EXPECT_TRUE(EventSystem::RaycastAll({1, 1}).empty()) << "the second World has the UI's own hit test";
    }
    EXPECT_EQ(EventSystem::RaycastAll({1, 1}).size(), 1u) << "the first keeps its own";
    EventSystem::SetHitTest({});
    EXPECT_TRUE(EventSystem::RaycastAll({1, 1}).empty()) << "an empty hit test puts the UI's own back";
}

TEST(TwoWorlds, APressHeldInOneWorldIsNotReleasedInTheOther) {
    struct Taps : Component, ITapHandler {
        int taps = 0;
        void OnTap() override { ++taps; }
    };
    Taps* taps = nullptr;
    HeadlessApp first;
    first.world().RegisterScene("S", [&] { taps = GameObject::Create("Button")->AddComponent<Taps>(); });
    ASSERT_TRUE(first.Boot("S"));
    GameObject* button = taps->gameObject();
    EventSystem::SetHitTest([&](Vector2, std::vector<GameObject*>& hits) { hits.push_back(button); });
    first.PointerDown({5, 5});
    first.StepFrames(1);
    {
        HeadlessApp second;
        second.PointerUp({5, 5});
        second.StepFrames(1);
    }
    EXPECT_EQ(taps->taps, 0) << "a release in another World ends no press here";
    first.PointerUp({5, 5});
    first.StepFrames(1);
    EXPECT_EQ(taps->taps, 1);
}

}  // namespace

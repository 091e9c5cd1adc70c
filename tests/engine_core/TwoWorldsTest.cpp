// Two Worlds in one process keep their own engine state: the hit test, the
// press being routed, the routines, the queue of posted work, the asset
// caches and the options a run starts with.

#include <gtest/gtest.h>

#include "engine/headless/HeadlessApp.h"
#include "data/Constants.h"
#include "platform/input.h"
#include "platform/texture.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"

namespace {

const char* const kTexture = "sprites/shapes/level_01.png";
const char* const kFont = "fonts/DejaVuSans.ttf";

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

// The caches and the options a run starts with belong to the World: a
// second World loads its own copy and sees its own start.
TEST(TwoWorlds, ATextureAFontAndTheStartOfOneAreNotSeenByTheOther) {
    HeadlessApp first;
    std::shared_ptr<Texture2D> texture = Resources::LoadTexture(kTexture);
    std::shared_ptr<Texture2D> missing = Resources::LoadTexture("no/such/picture.png");
    std::shared_ptr<Font> font = Font::Load(kFont);
    RegisterGame(GameStart{99, false});
    ASSERT_TRUE(Resources::IsPlaceholder(missing));
    ASSERT_FALSE(CheckStart(Constants::Scene_Game).empty()) << "level 99 does not exist";
    {
        HeadlessApp second;
        EXPECT_NE(Resources::LoadTexture(kTexture), texture);
        EXPECT_FALSE(Resources::IsPlaceholder(missing)) << "the placeholder is the first World's";
        EXPECT_NE(Font::Load(kFont), font);
        EXPECT_TRUE(CheckStart(Constants::Scene_Game).empty()) << "this World was started with no --level";
    }
    EXPECT_EQ(Resources::LoadTexture(kTexture), texture);
    EXPECT_TRUE(Resources::IsPlaceholder(missing));
    EXPECT_EQ(Font::Load(kFont), font);
    EXPECT_FALSE(CheckStart(Constants::Scene_Game).empty());
}

}  // namespace

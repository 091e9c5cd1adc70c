#pragma once
// The game's "MainMenu" scene, headless at 540 x 960, with the persistent
// objects and an ad manager that only counts what it is asked. Taps go
// through the pointer and the hit test, as a finger's would.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/PersistentData.h"
#include "data/PrefsManager.h"
#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "menus/MainMenuManager.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"
#include "scenes/PersistentObjects.h"
#include "tests/ads/FakeAdapter.h"
#include "tests/engine_core/TempDir.h"

class MainMenuFixture : public ::testing::Test {
protected:
    static constexpr int kStartCoins = 1234;

    void SetUp() override {
        AndroidManager::ResetForTesting();
        PrefsManager::SetCoinCount(kStartCoins);
        RegisterGame(GameStart{});
        // A manager of the test's own comes first; the game's becomes a removed duplicate.
        ASSERT_TRUE(app.world().Boot("MainMenu", [this] {
            ads = GameObject::Create("TestAds")->AddComponent<FakeAdapter>();
            ads->Initialized = true;
            BuildPersistentObjects();
        }));
        app.StepFrames(2);
        ASSERT_EQ(AdManager::Instance(), ads);
        manager = FindObjectOfType<MainMenuManager>();
        ASSERT_NE(manager, nullptr);
    }

    static GameObject* At(const std::string& path) { return FindObjectByPath(path); }
    static Text* Label(const std::string& path) {
        GameObject* go = At(path);
        return go ? go->GetComponent<Text>() : nullptr;
    }
    static std::string MainCoins() { return Label("Canvas/SafeArea/MainScreen/Coins/CoinText")->text(); }
    static std::string ShopCoins() { return Label("Canvas/SafeArea/ShopScreen/Coins/CoinText")->text(); }

    // A finger's press and release on the element's centre, then one frame.
    void Press(const std::string& path) {
        ASSERT_TRUE(app.PressAt(path)) << path << " is not an active control";
        app.StepFrames(1);
    }

    // The live entries of the shop's list, by name, in order.
    static std::vector<std::string> Entries() {
        std::vector<std::string> names;
        if (GameObject* items = At("Canvas/SafeArea/ShopScreen/Items"))
            for (Transform* child : items->transform()->children())
                if (child->gameObject()->IsLive()) names.push_back(child->gameObject()->name());
        return names;
    }
    // The tools on sale in the authored list, in category and tool order.
    static std::vector<std::shared_ptr<ToolData>> ToolsOnSale() {
        std::vector<std::shared_ptr<ToolData>> tools;
        for (const auto& category : PersistentData::Instance()->ToolDataHolder->ToolCategories)
            for (const auto& tool : category->ToolDatas)
                if (tool->InShop) tools.push_back(tool);
        return tools;
    }

    TempDataDir dataDir;
    HeadlessApp app;
    FakeAdapter* ads = nullptr;
    MainMenuManager* manager = nullptr;
};

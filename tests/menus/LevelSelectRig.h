#pragma once
// A headless level select on a level list of the test's own: the persistent
// canvas (for the loading overlay), an ad manager that writes what it is
// asked into the rig's journal, a container and a small button template.
// The game scene and the main menu are stand-ins whose loads are counted.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/LevelData.h"
#include "data/LevelDataHolder.h"
#include "data/PersistentData.h"
#include "data/ToolDataHolder.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/LoadingScreen.h"
#include "framework/SingletonExecutionManager.h"
#include "menus/LevelSelectButton.h"
#include "menus/LevelSelectManager.h"
#include "menus/Star.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "scenes/PersistentCanvasBuilder.h"
#include "tests/ads/FakeAdapter.h"
#include "tests/data/DataTestSupport.h"

// Writes each call that reaches the network into a shared journal.
class JournalAds : public FakeAdapter {
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void Implementation_HideBannerAd() override {
        FakeAdapter::Implementation_HideBannerAd();
        journal->push_back("hide banner");
    }
    void Implementation_ShowInterstitialAd() override {
        FakeAdapter::Implementation_ShowInterstitialAd();
        journal->push_back("interstitial");
    }
    void Implementation_LoadBannerAd(BannerPosition at) override {
        FakeAdapter::Implementation_LoadBannerAd(at);
        journal->push_back(at == BannerPosition::Bottom ? "banner bottom" : "banner other");
    }
};

struct LevelSpec {
    int number;
    bool locked;
    int stars;
};

class LevelSelectRig : public DataFolderTest {
protected:
    // The levels the list starts with; a test may set its own before SetUp.
    std::vector<LevelSpec> specs = {{1, false, 0}, {2, false, 2}, {3, false, 5}, {4, true, 1}};

    void SetUp() override {
        DataFolderTest::SetUp();
        app = std::make_unique<HeadlessApp>();
        app->world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
        app->world().RegisterScene("LevelSelect", [this] { Build(); });
        app->world().RegisterScene("SampleScene", [] { GameObject::Create("GameStandIn"); });
        if (withMainMenu) app->world().RegisterScene("MainMenu", [] { GameObject::Create("MenuStandIn"); });
        loadedToken = SceneManager::SceneLoaded().Subscribe([this](Scene& scene, LoadMode) {
            journal.push_back("loaded " + scene.name());
        });
        ASSERT_TRUE(app->Boot("LevelSelect"));
        // The buttons made in the manager's Start start on the frame after.
        app->StepFrames(2);
        manager = LevelSelectManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        SceneManager::SceneLoaded().Unsubscribe(loadedToken);
        app.reset();
        DataFolderTest::TearDown();
    }

    void Build() {
        // The persistent objects come with the first scene only, as in the game.
        if (!ads) BuildPersistent();
        BuildScene();
    }
    void BuildPersistent() {
        BuildPersistentCanvas();
        ads = GameObject::Create("AdManager")->AddComponent<JournalAds>();
        ads->journal = &journal;
        ads->Initialized = true;
        auto* data = GameObject::Create("PersistentData")->AddComponent<PersistentData>();
        data->LevelDataHolder = std::make_shared<LevelDataHolder>();
        data->ToolDataHolder = std::make_shared<ToolDataHolder>();
        for (const LevelSpec& s : specs) {
            auto level = std::make_shared<LevelData>();
            level->LevelNumber = s.number;
            level->Locked = s.locked;
            level->Stars = s.stars;
            level->ShapeSprite = Sprite::Create(nullptr, Rect{0, 0, 1, 1});
            data->LevelDataHolder->LevelDatas.push_back(level);
        }
    }
    void BuildScene() {
        GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
        GameObject* container = UI::CreateUIObject("Content", canvas->transform());
        // A copy that the manager's rebuild must throw away.
        UI::CreateUIObject("Leftover", container->transform());
        auto* m = GameObject::Create("LevelSelectManager")->AddComponent<LevelSelectManager>();
        m->_LevelButtonContainer = container->transform();
        m->_LevelSelectButtonTemplate = Template("LevelButton", [](Transform* parent) {
            GameObject* go = UI::CreateUIObject("LevelButton", parent);
            auto* button = go->AddComponent<LevelSelectButton>();
            button->_ShapeImage = UI::CreateUIObject("Shape", go->transform())->AddComponent<Image>();
            button->_LevelNumberText = UI::CreateUIObject("Number", go->transform())->AddComponent<Text>();
            for (int i = 0; i < 3; ++i) {
                GameObject* s = UI::CreateUIObject("Star" + std::to_string(i), go->transform());
                auto* star = s->AddComponent<Star>();
                star->_StarImage = s->AddComponent<Image>();
                button->_Stars.emplace_back(star);
            }
            GameObject* lock = UI::CreateUIObject("Lock", go->transform());
            lock->SetActive(false);
            button->_LockImageObj = lock;
            return go;
        });
        BuildExtra();
    }
    // More of the scene, for a test that needs it.
    virtual void BuildExtra() {}

    std::vector<std::shared_ptr<LevelData>>& levels() { return PersistentData::Instance()->LevelDataHolder->LevelDatas; }
    // The live buttons under the container, in order.
    std::vector<LevelSelectButton*> Buttons() const {
        std::vector<LevelSelectButton*> out;
        for (Transform* child : manager->_LevelButtonContainer->children())
            if (child->gameObject()->IsLive())
                if (auto* b = child->gameObject()->GetComponent<LevelSelectButton>()) out.push_back(b);
        return out;
    }
    LevelSelectButton* ButtonOf(int number) const {
        for (LevelSelectButton* b : Buttons())
            if (b->levelData() && b->levelData()->LevelNumber == number) return b;
        return nullptr;
    }
    int Count(const std::string& entry) const {
        int n = 0;
        for (const std::string& e : journal) n += e == entry;
        return n;
    }

    bool withMainMenu = true;
    std::unique_ptr<HeadlessApp> app;
    LevelSelectManager* manager = nullptr;
    JournalAds* ads = nullptr;
    std::vector<std::string> journal;
    int loadedToken = 0;
};

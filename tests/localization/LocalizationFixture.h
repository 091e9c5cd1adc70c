#pragma once
// A headless run whose first scene holds the persistent data holder and,
// unless a test leaves it out, a language changer with fonts for "ja" and
// "ru"; labels are added under a canvas. Every test starts with a fresh data
// folder and an unloaded table.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/PersistentData.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/SingletonExecutionManager.h"
#include "localization/Localization.h"
#include "localization/LocalizationChanger.h"
#include "localization/LocalizationComponent.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "tests/engine_core/TempDir.h"

class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override { Localization::ResetForTests(); }
    void TearDown() override {
        Localization::ResetForTests();
        Storage::SetAssetRoot(shippedAssets_);
        Device::SetPreferredLocales({});
        Device::SetRuntimePlatform(RuntimePlatform::LinuxPlayer);
    }

    // Boots a scene with the data holder, the changer (when `withChanger`)
    // and a canvas; `build` adds the test's own objects.
    void Boot(bool withChanger = true, std::function<void(Transform* canvas)> build = {}) {
        app.world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
        app.world().RegisterScene("Scene", [this, withChanger, build] {
            auto* data = GameObject::Create("PersistentData")->AddComponent<PersistentData>();
            data->LevelDataHolder = std::make_shared<LevelDataHolder>();
            data->ToolDataHolder = std::make_shared<ToolDataHolder>();
            if (withChanger) {
                changer = GameObject::Create("LocalizationChanger")->AddComponent<LocalizationChanger>();
                changer->_languageConversions = conversions;
                changer->LanguageFonts = {{"ja", jaFont}, {"ru", ruFont}};
            }
            canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f)->transform();
            if (build) build(canvas);
        });
        ASSERT_TRUE(app.Boot("Scene"));
    }

    // A label with text `text` at `size`, with a localised-label component.
    Text* AddLabel(const std::string& name, const std::string& text, int size = 40, bool customKey = false,
                   const std::string& key = "") {
        GameObject* go = UI::CreateUIObject(name, canvas);
        static_cast<RectTransform*>(go->transform())->sizeDelta = {400, 100};
        Text* label = go->AddComponent<Text>();
        label->SetText(text);
        label->fontSize = size;
        label->font = latinFont;
        auto* component = go->AddComponent<LocalizationComponent>();
        component->_CustomKey = customKey;
        component->Key = key;
        return label;
    }

    // Serves `json` as the text table (an empty string: no table at all).
    void UseTable(const std::string& json) {
        const std::string folder = dataDir.File("assets");
        std::filesystem::create_directories(folder);
        std::filesystem::remove(folder + "/localization.json");
        if (!json.empty()) {
            ASSERT_TRUE(Storage::WriteAllText(folder + "/localization.json", json));
        }
        Storage::SetAssetRoot(folder);
        Localization::ResetForTests();
    }

    TempDataDir dataDir;
    const std::string shippedAssets_ = Storage::AssetRoot();
    HeadlessApp app{0.01f};
    std::vector<LanguageConversion> conversions{{SystemLanguage::German, "de"},
                                                {SystemLanguage::Japanese, "ja"},
                                                {SystemLanguage::Russian, "ru"},
                                                {SystemLanguage::Korean, "ko"}};
    std::shared_ptr<Font> latinFont = Font::Load("fonts/DejaVuSans.ttf");
    std::shared_ptr<Font> jaFont = std::make_shared<Font>();
    std::shared_ptr<Font> ruFont = std::make_shared<Font>();
    LocalizationChanger* changer = nullptr;
    Transform* canvas = nullptr;
};

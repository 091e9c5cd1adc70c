// assets/ads.json: the unit identifiers as configuration, and ads staying off
// (with the game going on) when the file is missing or broken.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/AdUnitsFile.h"
#include "ads/GoogleAdManager.h"
#include "engine/headless/HeadlessApp.h"
#include "scenes/PersistentCanvasBuilder.h"
#include "framework/SingletonExecutionManager.h"
#include "platform/storage.h"
#include "tests/ads/FakeAdapter.h"
#include "tests/data/DataTestSupport.h"
#include "tests/engine_core/TempDir.h"

namespace {

TEST(AdUnitsFile, TheShippedTableHasEveryUnitOfTheFirstNetworkInTestMode) {
    auto table = AdUnitsFile::Load();
    ASSERT_TRUE(table.ok()) << table.error();
    EXPECT_TRUE(table.value().testMode) << "this build hands out the testing identifiers";
    ASSERT_FALSE(table.value().providers.empty());
    // Only the first provider is held to the full set of units below; later ones in the table are
    // not looked at.
    const auto& admob = table.value().providers.front();
    EXPECT_EQ(admob.AdProvider, AdManager::AdProvider::AdMob);
    for (auto type : {AdManager::AdUnitType::Banner, AdManager::AdUnitType::Interstitial,
                      AdManager::AdUnitType::RewardedVideo}) {
        bool found = false;
        for (const auto& unit : admob.AdUnits) {
            if (unit.AdUnitType != type) continue;
            found = true;
            EXPECT_FALSE(unit.TestingUnitID.empty());
            for (RuntimePlatform p : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::LinuxPlayer}) {
                bool has = false;
                // An entry counts only when its identifier is not empty, and one such entry for
                // the platform is enough, whatever its place in the list.
                for (const auto& id : unit.UnitIDs) has = has || (id.Platform == p && !id.ID.empty());
                EXPECT_TRUE(has) << "unit type " << static_cast<int>(type) << " has no identifier for platform "
                                 << static_cast<int>(p);
            }
        }
        EXPECT_TRUE(found) << "no unit of type " << static_cast<int>(type);
    }
}

TEST(AdUnitsFile, ReadsProvidersUnitsAndPlatformsInOrder) {
    auto table = AdUnitsFile::Parse(R"({"testMode": false, "providers": [
        {"provider": "Facebook", "units": []},
        {"provider": "AdMob", "units": [
            {"type": "RewardedVideo", "testingUnitId": "t-r",
             "unitIds": [{"platform": "IPhonePlayer", "id": "i-r"}, {"platform": "Android", "id": "a-r"}]}]}]})");
    ASSERT_TRUE(table.ok()) << table.error();
    EXPECT_FALSE(table.value().testMode);
    ASSERT_EQ(table.value().providers.size(), 2u);
    EXPECT_EQ(table.value().providers[0].AdProvider, AdManager::AdProvider::Facebook);
    // at() throws when the unit is missing, which gtest reports as a failure of this test, where
    // [] would read past the end.
    const auto& unit = table.value().providers[1].AdUnits.at(0);
    EXPECT_EQ(unit.AdUnitType, AdManager::AdUnitType::RewardedVideo);
    EXPECT_EQ(unit.TestingUnitID, "t-r");
    ASSERT_EQ(unit.UnitIDs.size(), 2u);
    EXPECT_EQ(unit.UnitIDs[0].Platform, RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(unit.UnitIDs[1].ID, "a-r");
}

TEST(AdUnitsFile, BrokenTablesAreRefusedWithWhatIsWrong) {
    // says is a fragment that the error must contain. Errors inside a list give the position and
    // the offending value, as in unit 0 with the type "Video". That unit also lacks testingUnitId
    // and unitIds, yet the error must name the type, so the type has to be reported ahead of them.
    // An empty text fails as JSON, while [] parses and is refused for its shape.
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"", "parse"},
        {"[]", "should be an object"},
        {R"({"providers": []})", "\"testMode\" is missing"},
        {R"({"testMode": "yes", "providers": []})", "\"testMode\" should be true or false"},
        {R"({"testMode": true})", "\"providers\" is missing"},
        {R"({"testMode": true, "providers": {}})", "\"providers\" should be a list"},
        {R"({"testMode": true, "providers": [{"provider": "Other", "units": []}]})", "not one of AdMob"},
        {R"({"testMode": true, "providers": [{"provider": "AdMob", "units": [{"type": "Video"}]}]})",
         "unit 0: \"type\" is \"Video\""},
        {R"({"testMode": true, "providers": [{"provider": "AdMob", "units": [{"type": "Banner", "testingUnitId": "t",
            "unitIds": [{"platform": "Symbian", "id": "x"}]}]}]})",
         "unit id 0: \"platform\" is \"Symbian\""},
        {R"({"testMode": true, "providers": [{"provider": "AdMob", "units": [{"type": "Banner", "testingUnitId": 7,
            "unitIds": []}]}]})",
         "\"testingUnitId\" should be a string"},
    };
    for (const Case& c : cases) {
        auto table = AdUnitsFile::Parse(c.text);
        ASSERT_FALSE(table.ok()) << c.text;
        EXPECT_NE(table.error().find(c.says), std::string::npos) << c.text << " -> " << table.error();
    }
}

// A scene with the real adapter, fed from an asset folder of the test's own.
class AdsOff : public ::testing::Test {
protected:
    // The asset root is shared by the whole process, so it is saved here and put back in TearDown,
    // which gtest runs even after a failed ASSERT. Otherwise later tests would look for their
    // assets in this test's temporary folder.
    void SetUp() override { previousRoot_ = Storage::AssetRoot(); }
    void TearDown() override { Storage::SetAssetRoot(previousRoot_); }
    void BootWith(const char* adsJson) {
        std::filesystem::path assets = dir.path() / "assets";
        std::filesystem::create_directories(assets);
        // A null text writes no file but still leaves the folder, so just the table is missing.
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the scene reads it.
        if (adsJson) std::ofstream(assets / "ads.json") << adsJson;
        // This has to come before Boot, because the scene's builder calls ApplyTo, which reads the
        // table from the asset root.
        Storage::SetAssetRoot(assets.string());
        app.world().AddStartupHook(SingletonExecutionManager::OnRuntimeInitialization);
        app.world().RegisterScene("Ads", [this] {
            auto* google = GameObject::Create("AdManager")->AddComponent<GoogleAdManager>();
            applied = AdUnitsFile::ApplyTo(*google);
            BuildPersistentCanvas();
        });
        ASSERT_TRUE(app.Boot("Ads"));
        app.StepFrames(2);
    }
    // Members are destroyed in reverse order, so the app goes first, then the recorder, then the
    // folder. The recorder is also in place before the app is constructed, so it can catch
    // messages from the boot.
    TempDataDir dir;
    LogRecorder log;
    HeadlessApp app;
    // Starts as true, so a test that finds false knows that the builder ran and ApplyTo refused
    // the table.
    bool applied = true;

private:
    std::string previousRoot_;
};

TEST_F(AdsOff, AMissingTableIsLoggedAndARewardedRequestTellsThePlayer) {
    BootWith(nullptr);
    EXPECT_FALSE(applied);
    EXPECT_EQ(log.Count(LogType::Error, "ads stay off"), 1) << log.All();
    EXPECT_NE(log.All().find("ads.json"), std::string::npos) << "the message names the file";
    AdManager* ads = AdManager::Instance();
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->Initialized);
    int paid = 0;
    // The manager exists but is not initialised, so the request takes the same path as one made
    // before initialisation: a message for the player and no payment.
    ads->ShowRewardedVideoAd([&] { ++paid; });
    app.StepFrames(2);
    EXPECT_EQ(MessageShown(), "Problem with ad provider.");
    EXPECT_EQ(paid, 0);
}

TEST_F(AdsOff, AMalformedTableLeavesAdsOffAndTheGameGoesOn) {
    BootWith(R"({"testMode": true, "providers": [)");
    EXPECT_FALSE(applied);
    EXPECT_EQ(log.Count(LogType::Error, "ads stay off"), 1) << log.All();
    ASSERT_NE(AdManager::Instance(), nullptr);
    EXPECT_FALSE(AdManager::Instance()->Initialized);
    // Taking the frame count before the requests lets the check below prove that all three calls
    // returned and that five whole frames ran after them.
    const long long before = app.world().frameCount();
    AdManager::Instance()->ShowInterstitialAd();
    AdManager::Instance()->LoadBannerAd(BannerPosition::Bottom);
    AdManager::Instance()->ShowRewardedVideoAd([] {});
    app.StepFrames(5);
    EXPECT_EQ(app.world().frameCount(), before + 5);
    EXPECT_EQ(MessageShown(), "Problem with ad provider.");
}

TEST_F(AdsOff, AnOversizedTableIsRefusedUnread) {
    // The text is well-formed JSON with the required fields, so its size alone is the reason to
    // refuse it. The padding is already kMaxBytes long, and the text around it takes the file past
    // the limit. Looking for "larger than" tells this refusal from a parse error.
    std::string huge = R"({"testMode": true, "providers": [], "pad": ")" + std::string(AdUnitsFile::kMaxBytes, 'x') + "\"}";
    BootWith(huge.c_str());
    EXPECT_FALSE(applied);
    EXPECT_NE(log.All().find("larger than"), std::string::npos) << log.All();
}

TEST_F(AdsOff, AGoodTableTurnsAdsOn) {
    // An empty provider list is still a valid table: ads are switched on and testMode reaches
    // _TestMode, although no unit is configured.
    BootWith(R"({"testMode": true, "providers": []})");
    EXPECT_TRUE(applied);
    ASSERT_NE(AdManager::Instance(), nullptr);
    EXPECT_TRUE(AdManager::Instance()->Initialized);
    EXPECT_TRUE(AdManager::Instance()->_TestMode);
}

}  // namespace

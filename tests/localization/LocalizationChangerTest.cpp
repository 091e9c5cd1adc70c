// The starting language: the stored choice, the device's language (by its
// system language, or on Android by its Java language code), else "en".

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/log.h"
#include "tests/localization/LocalizationFixture.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // The name is kept as a bare pointer, so it must outlive the object; the tests here pass
    // string literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not stay valid once the variable changes.
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // A variable that was set to an empty string is put back as empty, and one that was not
        // set at all is removed again; old_ alone could not tell the two apart.
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class LocalizationChangerTest : public LocalizationFixture {
protected:
    // The frame (after boot) in which the language was first set, up to 5.
    int FramesUntilLanguageSet() {
        // Steps one frame at a time and takes the stored "Language" key as the sign that the
        // language was set. A test that stores the key itself would get 1 at once. The answer is
        // -1 when five frames pass without it.
        for (int frame = 1; frame <= 5; ++frame) {
            app.StepFrames(1);
            if (PlayerPrefs::HasKey("Language")) return frame;
        }
        return -1;
    }
    std::vector<std::string> LanguageLogLines() {
        std::vector<std::string> lines;
        for (const std::string& line : logged)
            if (line.rfind("Language: ", 0) == 0) lines.push_back(line);
        return lines;
    }
    void SetUp() override {
        LocalizationFixture::SetUp();
        // Subscribed before the test body calls Boot, so lines logged during the start are caught
        // too.
        token_ = Debug::LogMessageReceived().Subscribe(
            [this](const std::string& message, const std::string&, LogType) { logged.push_back(message); });
    }
    void TearDown() override {
        // The handler captures this test object, so it has to be gone before the object is.
        Debug::LogMessageReceived().Unsubscribe(token_);
        LocalizationFixture::TearDown();
    }
    std::vector<std::string> logged;

private:
    int token_ = 0;
};

TEST_F(LocalizationChangerTest, AStoredLanguageWinsOverTheDevicesAtOnce) {
    Device::SetPreferredLocales({"de_DE"});
    PlayerPrefs::SetString("Language", "ru");
    Boot();
    app.StepFrames(1);
    EXPECT_EQ(Localization::LanguageKey, "ru");
    EXPECT_TRUE(LanguageLogLines().empty());
}

TEST_F(LocalizationChangerTest, AStoredEmptyStringCountsAsNothingStored) {
    Device::SetPreferredLocales({"de_DE"});
    PlayerPrefs::SetString("Language", "");
    Boot();
    app.StepFrames(3);
    EXPECT_EQ(Localization::LanguageKey, "de");
}

struct DeviceCase {
    const char* locale;
    const char* language;
    int frame;  // after boot: Init runs in frame 1
    const char* logged;
};
// GoogleTest finds this overload by the argument's type and names a failing case by its locale.
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.locale; }

class DeviceLanguageTest : public LocalizationChangerTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(DeviceLanguageTest, IsSetOneFrameAfterInitOrEnglishInInitsFrame) {
    const DeviceCase& c = GetParam();
    Device::SetPreferredLocales({c.locale});
    Boot();
    // This call also runs the frames, so it has to come before the language and the log are read.
    EXPECT_EQ(FramesUntilLanguageSet(), c.frame);
    EXPECT_EQ(Localization::LanguageKey, c.language);
    EXPECT_EQ(LanguageLogLines(), std::vector<std::string>{c.logged});
}

// Japanese and German are set in frame 2, German for an Austrian locale too; French is logged but
// ends as "en" in frame 1. The locales double as test names, which allow letters, digits and
// underscores only.
INSTANTIATE_TEST_SUITE_P(Locales, DeviceLanguageTest,
                         ::testing::Values(DeviceCase{"ja_JP", "ja", 2, "Language: Japanese"},
                                           DeviceCase{"de_AT", "de", 2, "Language: German"},
                                           DeviceCase{"fr_FR", "en", 1, "Language: French"}),
                         [](const auto& info) { return std::string(info.param.locale); });

TEST_F(LocalizationChangerTest, TheFirstEntryForADeviceLanguageWins) {
    conversions = {{SystemLanguage::Korean, "ko"}, {SystemLanguage::Korean, "ja"}};
    Device::SetPreferredLocales({"ko_KR"});
    Boot();
    app.StepFrames(3);
    EXPECT_EQ(Localization::LanguageKey, "ko");
}

// Catalan is no system language the engine knows: on Android the Java
// locale's code is compared with the keys, not the system languages.
TEST_F(LocalizationChangerTest, AnAndroidDeviceWithoutASystemLanguageComparesItsLanguageCode) {
    // The pairs are crossed on purpose: a match by system language, Unknown, would give "es", so
    // "ca" can only come from comparing the code with the keys.
    conversions = {{SystemLanguage::Unknown, "es"}, {SystemLanguage::Spanish, "ca"}};
    Device::SetRuntimePlatform(RuntimePlatform::Android);
    Device::SetPreferredLocales({"ca_ES"});
    ScopedEnv lang("LC_ALL", "ca_ES.UTF-8");
    Boot();
    EXPECT_EQ(FramesUntilLanguageSet(), 2);
    EXPECT_EQ(Localization::LanguageKey, "ca");
    EXPECT_EQ(LanguageLogLines(), std::vector<std::string>{"Language: ca"});
}

TEST_F(LocalizationChangerTest, WithoutAJavaBridgeAnUnknownLanguageIsEnglish) {
    // The entry would match by system language and by code alike, yet without the Android platform
    // the result is "en", already in frame 1.
    conversions = {{SystemLanguage::Unknown, "ca"}};
    Device::SetPreferredLocales({"ca_ES"});
    Boot();
    EXPECT_EQ(FramesUntilLanguageSet(), 1);
    EXPECT_EQ(Localization::LanguageKey, "en");
}

// A fresh start on a Korean desktop (no preferred locales from a window).
TEST_F(LocalizationChangerTest, AFreshStartUnderAKoreanLocaleIsKorean) {
    // LC_ALL and LC_MESSAGES come before LANG in the POSIX order, so the values of the machine
    // running the test are overridden along with it.
    ScopedEnv all("LC_ALL", "");
    ScopedEnv messages("LC_MESSAGES", "");
    ScopedEnv lang("LANG", "ko_KR.UTF-8");
    Boot();
    app.StepFrames(3);
    EXPECT_EQ(Localization::LanguageKey, "ko");
    EXPECT_EQ(PlayerPrefs::GetString("Language"), "ko");
    EXPECT_EQ(Localization::GetText("ON"), "켜짐");
}

TEST_F(LocalizationChangerTest, GetFontAnswersTheFirstEntryOrNone) {
    Boot();
    // A second "ja" entry with another font: the lookup must still return the first. "JA" finds
    // nothing, as keys are compared with their case.
    changer->LanguageFonts.push_back({"ja", ruFont});
    EXPECT_EQ(changer->GetFont("ja"), jaFont);
    EXPECT_EQ(changer->GetFont("ru"), ruFont);
    EXPECT_EQ(changer->GetFont("JA"), nullptr);
    EXPECT_EQ(changer->GetFont("en"), nullptr);
}

}  // namespace

// Languages end to end: the real game in a window, switched to Japanese in
// the settings popup and back, and to Russian; and a first start on a
// Korean desktop. The Play button's label is probed on the screenshots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/GameShot.h"
#include "tests/e2e/WindowFixture.h"
#include "tests/e2e/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

const std::string kLanguages = "PersistentCanvas/SettingsPopup/SafeArea/Panel/Languages/Language_";
// The Play button's label on a 540 x 1170 window (pixels from the top-left):
// white letters on the green button.
constexpr int kLeft = 200, kRight = 440, kTop = 610, kBottom = 690;

bool Ink(Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; }

// White pixels of the label.
int InkOf(const Texture2D& shot) {
    int ink = 0;
    for (int y = kTop; y < kBottom; ++y)
        for (int x = kLeft; x < kRight; ++x) ink += Ink(At(shot, x, y));
    return ink;
}

// Label pixels that are ink in one shot and not in the other.
int Changed(const Texture2D& a, const Texture2D& b) {
    int changed = 0;
    for (int y = kTop; y < kBottom; ++y)
        for (int x = kLeft; x < kRight; ++x) changed += Ink(At(a, x, y)) != Ink(At(b, x, y));
    return changed;
}

class LanguagesWindow : public WindowFixture {
protected:
    LanguagesWindow() : WindowFixture("languages") {}
    // The main menu after `taps` (frame, path), each run on a fresh data folder of its own.
    std::shared_ptr<Texture2D> Menu(const std::string& name, const std::vector<std::pair<int, std::string>>& taps,
                                    std::map<std::string, std::string> env = {}, bool fromSplash = false) {
        std::string events;
        for (const auto& [frame, path] : taps)
            events += (events.empty() ? "" : ",") + std::string(R"({"frame":)") + std::to_string(frame) +
                      R"(,"tap":")" + path + "\"}";
        std::vector<std::string> args{SPINDLE_BINARY, "--window", "540x1170", "--script", Script(name, events).string()};
        // From the splash: six seconds of game time, well past its move to the main menu.
        if (fromSplash)
            args.insert(args.end(), {"--dt", "0.05", "--frames", "120"});
        else
            args.insert(args.end(), {"--scene", "MainMenu", "--frames", "40"});
        env.insert({{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANGUAGE", ""}});
        return GameShot(server, dir / name, name, args, env);
    }
    // Settings opened, `language` tapped, the popup closed.
    std::vector<std::pair<int, std::string>> Choose(const std::vector<std::string>& languages) {
        std::vector<std::pair<int, std::string>> taps{{5, "Canvas/SafeArea/MainScreen/SettingsButton"}};
        int frame = 10;
        for (const std::string& language : languages) taps.emplace_back(frame += 4, kLanguages + language);
        taps.emplace_back(frame + 4, "PersistentCanvas/SettingsPopup/SafeArea/Panel/CloseButton");
        return taps;
    }
};

TEST_F(LanguagesWindow, JapaneseFromTheSettingsPopupAndBackAndRussianChangeThePlayLabel) {
    auto english = Menu("english", {});
    auto japanese = Menu("japanese", Choose({"ja"}));
    auto back = Menu("back", Choose({"ja", "en"}));
    auto russian = Menu("russian", Choose({"ru"}));
    ASSERT_TRUE(english && japanese && back && russian);
    for (auto [name, shot] : {std::pair{"english", english}, {"japanese", japanese}, {"russian", russian}})
        EXPECT_GT(InkOf(*shot), 400) << name << ": the label has letters";
    EXPECT_GT(Changed(*english, *japanese), 600) << "プレイ is not PLAY";
    EXPECT_GT(Changed(*english, *russian), 600) << "ИГРАТЬ is not PLAY";
    EXPECT_GT(Changed(*japanese, *russian), 600);
    EXPECT_LT(Changed(*english, *back), 40) << "back in English the label is PLAY again";
    const std::string prefs = Slurp(dir / "japanese" / "data" / "Preferences.json");
    EXPECT_NE(prefs.find("\"ja\""), std::string::npos) << prefs;
}

TEST_F(LanguagesWindow, AFirstStartOnAKoreanDesktopShowsTheMainMenuInKorean) {
    auto english = Menu("english", {}, {}, true);
    auto korean = Menu("korean", {}, {{"LANG", "ko_KR.UTF-8"}}, true);
    ASSERT_TRUE(english && korean);
    EXPECT_GT(InkOf(*korean), 300) << "the label has letters";
    EXPECT_GT(Changed(*english, *korean), 600) << "플레이 is not PLAY";
    const std::string prefs = Slurp(dir / "korean" / "data" / "Preferences.json");
    EXPECT_NE(prefs.find("\"ko\""), std::string::npos) << prefs;
}

}  // namespace

// The shelf end to end in the real window: level 1 is finished with the
// shipped pass (tests/replays/level1_pass.json, as --script plays it), and
// its piece is on the shelf; then, in a new start, xdotool taps Shelf on the
// main menu, the piece and Export. The piece must be drawn on its shelf and
// large (wood-coloured pixels where it stands, none on an empty place), the
// export's STL and OBJ must be in the data folder's exports/, and the shelf
// must show the piece on its side (960 x 540) too.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/json.h"
#include "platform/texture.h"
#include "tests/e2e/GameShot.h"
#include "tests/e2e/XSession.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;

struct Box {
    int x0, y0, x1, y1;
};

// Turned wood under the shader's light: warm and much lighter than the
// walnut wall (which stays under 0.4 red) or a board's shadow.
bool Wood(Color c) { return c.r > 0.5f && c.r > c.b + 0.15f; }

// The share of a box's pixels that are wood.
float WoodShare(const Texture2D& shot, Box b) {
    int wood = 0, all = 0;
    for (int y = b.y0; y < b.y1; y += 2)
        for (int x = b.x0; x < b.x1; x += 2, ++all) wood += Wood(At(shot, x, y)) ? 1 : 0;
    return all ? static_cast<float>(wood) / static_cast<float>(all) : 0.0f;
}

// Where things stand at 540 x 960 (no banner on the shelf): the first place
// of the page (upper left) and the second (upper right), above their
// boards; the main menu's Shelf button; the large view's piece and Export.
constexpr Box kFirstPlace{20, 110, 265, 250}, kSecondPlace{285, 110, 525, 250};
constexpr int kShelfButtonX = 270, kShelfButtonY = 720;
constexpr int kFirstPlaceX = 140, kFirstPlaceY = 200;
constexpr Box kLargePiece{20, 200, 520, 540};
constexpr int kExportX = 340, kExportY = 640;
// The shipped pass taps the paint area's Next on this frame, which keeps the
// piece; the complete panel has its stars about 80 frames later.
constexpr int kLastNextFrame = 1198, kPanelFrames = 110;
// On its side, 960 x 540: three places to a shelf.
constexpr Box kFirstPlaceLandscape{20, 90, 315, 205}, kThirdPlaceLandscape{645, 90, 940, 205};

class ShelfWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v Xvfb >/dev/null && command -v xdotool >/dev/null") != 0)
            GTEST_SKIP() << "Xvfb and xdotool are needed: run scripts/bootstrap";
        ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
        fs::create_directories(dir / "data");
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path data() const { return dir / "data"; }

    Xvfb server;
    fs::path dir = fs::temp_directory_path() / ("spindle_shelf_" + std::to_string(getpid()));
};

TEST_F(ShelfWindow, AFinishedLevelIsOnTheShelfShownLargeAndExported) {
    // Level 1 to its complete panel; the pass puts its piece on the shelf
    // when the last Next ends the level. The shipped pass without its
    // trailing move: the run ends once the panel has counted up.
    Json pass = Json::parse(Slurp("tests/replays/level1_pass.json"));
    Json played = Json::array();
    for (const Json& event : pass)
        if (event["frame"].get<int>() <= kLastNextFrame) played.push_back(event);
    const fs::path script = dir / "pass.json";
    {
        std::FILE* out = std::fopen(script.c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs(played.dump().c_str(), out);
        std::fclose(out);
    }
    auto finished = GameShot(server, dir, "finished",
                             {SPINDLE_BINARY, "--scene", "SampleScene", "--script", script.string(), "--frames",
                              std::to_string(kLastNextFrame + kPanelFrames), "--dt", "0.0166667"});
    ASSERT_TRUE(finished);
    ASSERT_TRUE(fs::exists(data() / "Shelf" / "level_1.json")) << "the passed level left no piece on the shelf";

    auto shelf = GameShot(server, dir, "shelf", {SPINDLE_BINARY, "--scene", "Shelf", "--frames", "40"});
    ASSERT_TRUE(shelf);
    EXPECT_GT(WoodShare(*shelf, kFirstPlace), 0.1f) << "no piece drawn on the first place";
    EXPECT_LT(WoodShare(*shelf, kSecondPlace), 0.01f) << "wood on the empty second place";
    auto landscape =
        GameShot(server, dir, "shelf_landscape", {SPINDLE_BINARY, "--scene", "Shelf", "--frames", "40", "--window",
                                                  "960x540"});
    ASSERT_TRUE(landscape);
    EXPECT_GT(WoodShare(*landscape, kFirstPlaceLandscape), 0.1f) << "no piece on the first place on its side";
    EXPECT_LT(WoodShare(*landscape, kThirdPlaceLandscape), 0.01f);

    // A new start: the main menu, Shelf, the piece, Export, by hand.
    const fs::path shot = dir / "large.png", dump = dir / "large.json", err = dir / "large.err";
    FILE* errFile = std::fopen(err.c_str(), "w");
    pid_t game = Spawn({SPINDLE_BINARY, "--scene", "MainMenu", "--frames", "100000", "--data-dir", data().string(),
                        "--screenshot", shot.string(), "--dump", dump.string()},
                       {{"DISPLAY", server.display()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_AUDIODRIVER", "dummy"}}, -1,
                       fileno(errFile));
    std::fclose(errFile);
    const std::string window = FindWindow(server.display(), "Spindle");
    ASSERT_FALSE(window.empty()) << "no Spindle window; stderr:\n" << Slurp(err);
    auto click = [&](int x, int y, int waitMs) {
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        Capture(server.display(), "xdotool mousemove --window " + window + " " + std::to_string(x) + " " +
                                      std::to_string(y) + " sleep 0.1 click --window " + window + " 1");
    };
    click(kShelfButtonX, kShelfButtonY, 1500);
    click(kFirstPlaceX, kFirstPlaceY, 2000);  // the loading overlay lifts first
    click(kExportX, kExportY, 800);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    Stop(game);

    ASSERT_TRUE(fs::exists(dump)) << "no dump; stderr:\n" << Slurp(err);
    const Json state = Json::parse(Slurp(dump));
    const Json& section = state["shelf"];
    ASSERT_TRUE(section["shelfScene"].get<bool>()) << "Shelf did not lead to the shelf: " << state["scene"];
    ASSERT_EQ(section["pieces"].size(), 1u);
    EXPECT_EQ(section["pieces"][0]["Stars"].get<int>(), 3);
    EXPECT_EQ(section["openLevel"].get<int>(), 1) << "the tap on the piece did not show it large";
    ASSERT_EQ(section["exported"].size(), 2u) << "Export wrote nothing";
    for (const char* name : {"level_1.stl", "level_1.obj", "level_1.mtl"})
        EXPECT_TRUE(fs::exists(data() / "exports" / name)) << name;
    EXPECT_EQ(fs::file_size(data() / "exports" / "level_1.stl"), 84u + 50u * 2 * 48 * 256);

    auto loaded = Texture2D::LoadPNG(shot.string());
    ASSERT_TRUE(loaded.ok()) << "no screenshot; stderr:\n" << Slurp(err);
    const Texture2D& large = *loaded.value();
    EXPECT_GT(WoodShare(large, kLargePiece), 0.2f) << "no large piece on screen";
    const Color exportButton = At(large, kExportX, kExportY);
    EXPECT_GT(exportButton.g, exportButton.r + 0.2f) << "no green Export under the piece";
    // Kept for a look by hand: the screenshots stay when asked to.
    if (std::getenv("SPINDLE_KEEP_SHOTS"))
        for (const char* name : {"finished.png", "shelf.png", "shelf_landscape.png", "large.png"})
            fs::copy_file(dir / name, fs::path(std::getenv("SPINDLE_KEEP_SHOTS")) / name,
                          fs::copy_options::overwrite_existing);
}

}  // namespace

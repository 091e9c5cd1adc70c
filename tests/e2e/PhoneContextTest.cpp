// A GL context lost mid-carve, as a phone may lose it in the background: the
// game makes a new one and every GPU resource again from memory. The same
// scripted carve (a fixed frame time, so both runs are the same game) is shot
// once with the loss and once without; the two last frames must match.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/GameShot.h"
#include "tests/e2e/LatheDrag.h"
#include "tests/e2e/XSession.h"

namespace {

namespace fs = std::filesystem;
using namespace e2e;

// The chisel's button (see LatheTest.cpp), then a press below the log pushed
// up into it and along, still held when the context goes and after.
std::string CarveScript(bool loseContext) {
    const std::string button = R"("x":)" + std::to_string(ChiselButton().x) + R"(,"y":)" + std::to_string(ChiselButton().y);
    std::string s = R"([{"frame":20,"pointer":"down",)" + button + R"(},{"frame":21,"pointer":"up",)" + button + "},"
                    R"({"frame":40,"pointer":"down","x":270,"y":700})";
    int frame = 41;
    for (int y = 690; y >= 380; y -= 10) s += R"(,{"frame":)" + std::to_string(frame++) + R"(,"pointer":"move","x":270,"y":)" + std::to_string(y) + "}";
    for (int x = 275; x <= 400; x += 5) s += R"(,{"frame":)" + std::to_string(frame++) + R"(,"pointer":"move","x":)" + std::to_string(x) + R"(,"y":380})";
    if (loseContext) s += R"(,{"frame":80,"app":"context-loss"})";
    return s + "]";
}

TEST(PhoneContext, AContextLostMidCarveLeavesTheSamePicture) {
    ASSERT_EQ(std::system("command -v Xvfb >/dev/null"), 0) << "Xvfb is needed: run scripts/bootstrap";
    Xvfb server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const fs::path dir = fs::temp_directory_path() / ("spindle_context_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::shared_ptr<Texture2D> shots[2];
    for (int lose = 0; lose < 2; ++lose) {
        const std::string name = lose ? "lost" : "kept";
        const fs::path script = dir / (name + ".json");
        std::ofstream(script) << CarveScript(lose == 1);
        fs::remove_all(dir / "data");
        shots[lose] = GameShot(server, dir, name,
                               {SPINDLE_BINARY, "--scene", "SampleScene", "--window", "540x960", "--frames", "110",
                                "--dt", "0.0166667", "--script", script.string()});
        ASSERT_TRUE(shots[lose]);
    }
    const std::string log = Slurp(dir / "lost.err");
    EXPECT_NE(log.find("The GL context was lost"), std::string::npos) << log;
    fs::remove_all(dir);

    const Texture2D &kept = *shots[0], &lost = *shots[1];
    ASSERT_EQ(kept.width(), lost.width());
    ASSERT_EQ(kept.height(), lost.height());
    double sum = 0;
    int far = 0;
    for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x) {
            Color a = At(kept, x, y), b = At(lost, x, y);
            float d = (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3.0f;
            sum += d;
            if (d > 0.1f) ++far;
        }
    const double pixels = static_cast<double>(kept.width()) * kept.height();
    EXPECT_LT(sum / pixels, 0.005) << "the frames differ on average by " << sum / pixels;
    EXPECT_LT(far / pixels, 0.002) << far << " pixels differ by more than a tenth";
    // The carve is in both: just inside the log's top edge, wood where it
    // is uncut, the darker backdrop under the drag.
    Color uncut = At(kept, 150, 266), cut = At(kept, 290, 266);
    EXPECT_GT(uncut.r + uncut.g + uncut.b, cut.r + cut.g + cut.b + 0.3f) << "no cut shows; the script missed the log";
}

}  // namespace

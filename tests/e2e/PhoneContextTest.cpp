// A GL context lost mid-carve, as a phone may lose it in the background: the
// game makes a new one and every GPU resource again from memory. The same
// scripted carve (a fixed frame time, so the runs are the same game) is shot
// with the loss, with a low-memory warning (the glyphs are dropped and drawn
// again), and with neither; the last frames must match.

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
std::string CarveScript(const std::string& appEvent) {
    const std::string button = R"("x":)" + std::to_string(ChiselButton().x) + R"(,"y":)" + std::to_string(ChiselButton().y);
    std::string s = R"([{"frame":20,"pointer":"down",)" + button + R"(},{"frame":21,"pointer":"up",)" + button + "},"
                    R"({"frame":40,"pointer":"down","x":270,"y":700})";
    int frame = 41;
    for (int y = 690; y >= 380; y -= 10) s += R"(,{"frame":)" + std::to_string(frame++) + R"(,"pointer":"move","x":270,"y":)" + std::to_string(y) + "}";
    for (int x = 275; x <= 400; x += 5) s += R"(,{"frame":)" + std::to_string(frame++) + R"(,"pointer":"move","x":)" + std::to_string(x) + R"(,"y":380})";
    if (!appEvent.empty()) s += R"(,{"frame":80,"app":")" + appEvent + R"("})";
    return s + "]";
}

void ExpectSamePicture(const Texture2D& kept, const Texture2D& other) {
    ASSERT_EQ(kept.width(), other.width());
    ASSERT_EQ(kept.height(), other.height());
    double sum = 0;
    int far = 0;
    for (int y = 0; y < kept.height(); ++y)
        for (int x = 0; x < kept.width(); ++x) {
            Color a = At(kept, x, y), b = At(other, x, y);
            float d = (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b)) / 3.0f;
            sum += d;
            if (d > 0.1f) ++far;
        }
    const double pixels = static_cast<double>(kept.width()) * kept.height();
    EXPECT_LT(sum / pixels, 0.005) << "the frames differ on average by " << sum / pixels;
    EXPECT_LT(far / pixels, 0.002) << far << " pixels differ by more than a tenth";
}

TEST(PhoneContext, AContextLostOrLowMemoryMidCarveLeavesTheSamePicture) {
    ASSERT_EQ(std::system("command -v Xvfb >/dev/null"), 0) << "Xvfb is needed: run scripts/bootstrap";
    Xvfb server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    const fs::path dir = fs::temp_directory_path() / ("spindle_context_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const char* events[] = {"", "context-loss", "low-memory"};
    std::shared_ptr<Texture2D> shots[3];
    std::string logs[3];
    for (int i = 0; i < 3; ++i) {
        const std::string name = i ? events[i] : "kept";
        const fs::path script = dir / (name + ".json");
        std::ofstream(script) << CarveScript(events[i]);
        fs::remove_all(dir / "data");
        shots[i] = GameShot(server, dir, name,
                            {SPINDLE_BINARY, "--scene", "SampleScene", "--window", "540x960", "--frames", "110",
                             "--dt", "0.0166667", "--script", script.string()});
        ASSERT_TRUE(shots[i]);
        logs[i] = Slurp(dir / (name + ".err"));
    }
    fs::remove_all(dir);
    EXPECT_NE(logs[1].find("The GL context was lost"), std::string::npos) << logs[1];
    EXPECT_NE(logs[2].find("glyphs"), std::string::npos) << "no glyphs dropped:\n" << logs[2];
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(events[i]);
        ExpectSamePicture(*shots[0], *shots[i]);
    }
    // The carve is in the picture: just inside the log's top edge, wood
    // where it is uncut, the darker backdrop under the drag.
    Color uncut = At(*shots[0], 150, 266), cut = At(*shots[0], 290, 266);
    EXPECT_GT(uncut.r + uncut.g + uncut.b, cut.r + cut.g + cut.b + 0.3f) << "no cut shows; the script missed the log";
}

}  // namespace

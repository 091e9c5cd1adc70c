// spindle_e2e: the window with the end-to-end test scene.
//   spindle_e2e [--frames N] [--screenshot FILE] [--window WxH] [--rewarded-ad SECONDS]
// With --rewarded-ad, a rewarded test ad of that length comes up over the
// scene half a second in; its notices are printed on the frame thread:
//   e2e: probe adclose X Y   the centre of its close control
//   e2e: ad shown | e2e: ad reward | e2e: ad closed

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/adsim/AdSim.h"
#include "engine/core/World.h"
#include "engine/sdl/SdlRunner.h"
#include "platform/ads.h"
#include "platform/thread.h"
#include "tests/e2e/E2eScene.h"

namespace {

// Shows one rewarded ad once it has loaded and the scene has had its first frames.
void ShowRewardedAd(World& world, double seconds, int width, int height) {
    AdSim::Configure({.latency = 0.1, .fill = 1.0, .duration = seconds});
    auto ad = AdKit::Rewarded::Create("e2e");
    FramePoster poster = FrameThread::Poster();
    auto say = [poster](const char* line) {
        poster.Post([line] {
            std::printf("e2e: %s\n", line);
            std::fflush(stdout);
        });
    };
    ad->SetHandlers({.opened = [say] { say("ad shown"); },
                     .rewardEarned = [say](const AdKit::EarnedReward&) { say("ad reward"); },
                     .closed = [say] { say("ad closed"); }});
    ad->Load(AdKit::DefaultRequest());
    Rect close = AdSim::LayoutOverlay(width, height).closeButton;
    std::printf("e2e: probe adclose %d %d\n", static_cast<int>(close.x + close.width / 2),
                static_cast<int>(static_cast<float>(height) - (close.y + close.height / 2)));
    auto shown = std::make_shared<bool>(false);
    world.AddSystem(World::Phase::Input, [&world, ad, shown] {
        if (*shown || world.time() < 0.5 || !ad->IsLoaded()) return;
        *shown = true;
        ad->Show();
    });
}

}  // namespace

int main(int argc, char** argv) {
    WindowOptions options;
    options.frames = 1800;
    double adSeconds = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--frames")
            options.frames = std::atoll(value.c_str());
        else if (flag == "--screenshot")
            options.screenshotPath = value;
        else if (flag == "--window")
            std::sscanf(value.c_str(), "%dx%d", &options.width, &options.height);
        else if (flag == "--rewarded-ad")
            adSeconds = std::atof(value.c_str());
    }
    World world;
    world.SetScreenSize(options.width, options.height);
    RegisterE2eScene();
    world.Boot("E2eTestScene");
    if (adSeconds > 0) ShowRewardedAd(world, adSeconds, options.width, options.height);
    return RunWindow(world, std::move(options));
}

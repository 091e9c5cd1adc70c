/*
 * Drives the two simulated ad networks through one shared state that holds the clock, the
 * settings, the screen and the disposal flags. A change of time goes to the clock first and then
 * to both networks, whose tasks are due by that clock. Overlay and Banners turn what is on screen
 * into plain snapshots, and DumpState builds its JSON from those. On a manual clock the order is
 * Advance, then Settle, and only then a look at the results.
 */
#include "engine/adsim/AdSim.h"

#include <algorithm>
#include <cmath>

#include "engine/adsim/SimState.h"

// Built on the first call, so callers in other source files don't depend on the order in which
// statics are initialised.
SimState& Sim() {
    static SimState state;
    return state;
}

namespace AdSim {

namespace {

const char* NetworkName(Network n) { return n == Network::AdKit ? "AdKit" : "PlacementAds"; }
const char* KindName(AdKind k) { return k == AdKind::Interstitial ? "interstitial" : "rewarded video"; }

}  // namespace

void Configure(const Config& config) {
    SimState& sim = Sim();
    {
        // Held only for the copy: Reset below waits for a running task, and a task needing this
        // mutex would otherwise never end.
        std::lock_guard lock(sim.configMutex);
        sim.configValue = config;
    }
    // The networks are reset before the screen is cleared. Called off their workers, Reset waits
    // out the running task, so what that task put on screen is taken down as well.
    sim.adKit.Reset(config.seed);
    sim.placementAds.Reset(config.seed);
    sim.screen.Clear();
    std::lock_guard lock(sim.disposalMutex);
    sim.placementDisposals.clear();
}

Config CurrentConfig() { return Sim().config(); }

void SetLatency(double seconds) {
    SimState& sim = Sim();
    std::lock_guard lock(sim.configMutex);
    // A negative latency becomes 0, and so does NaN, because std::max keeps its first argument
    // when the comparison is false.
    sim.configValue.latency = std::max(0.0, seconds);
}

void SetManualClock(bool manual) {
    SimState& sim = Sim();
    sim.clock.SetManual(manual);
    sim.adKit.Wake();
    sim.placementAds.Wake();
}

void Advance(double seconds) {
    SimState& sim = Sim();
    sim.clock.Advance(seconds);
    // Must follow the clock's move: Wake rouses a worker only if a task is due by the time it
    // reads now.
    sim.adKit.Wake();
    sim.placementAds.Wake();
}

void SetPaused(bool paused) {
    SimState& sim = Sim();
    sim.clock.SetPaused(paused);
    // Reckon rather than Wake, since a worker sleeping towards a due time has to work out its
    // sleep again even when nothing is due.
    sim.adKit.Reckon();
    sim.placementAds.Reckon();
}

double Now() { return static_cast<double>(Sim().clock.Now()) / 1e6; }

void Settle() {
    SimState& sim = Sim();
    // A notification of one network may make the other schedule one: go
    // round until neither had anything to do.
    for (bool busy = true; busy;) {
        busy = sim.adKit.WaitIdle();
        // WaitIdle stands left of the || so that it runs even when the first network was busy. The
        // loop ends after a full round in which neither had to wait.
        busy = sim.placementAds.WaitIdle() || busy;
    }
}

void SetScreenSize(int width, int height) { Sim().screen.SetSize(width, height); }

void SetSafeArea(Rect area) { Sim().screen.SetSafeArea(area); }

// Sizes follow the screen's shorter side; places follow the safe area.
OverlayLayout LayoutOverlay(int width, int height, Rect safe) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // On a 640x1136 screen, all of it safe, unit is 2: the button is 80 wide with a margin of 24,
    // so its corner lands at (536, 1032), and the title sits 80 above the centre, at y 648.
    const float unit = std::min(w, h) / 320.0f;
    OverlayLayout out;
    out.screen = {0, 0, w, h};
    const float button = 40.0f * unit, margin = 12.0f * unit;
    out.closeButton = {safe.xMax() - margin - button, safe.yMax() - margin - button, button, button};
    out.titleSize = 36.0f * unit;
    out.textSize = 16.0f * unit;
    const float cx = safe.x + safe.width * 0.5f, cy = safe.y + safe.height * 0.5f;
    out.title = {cx, cy + 40.0f * unit};
    out.subtitle = {cx, cy};
    out.countdown = {cx, cy - 32.0f * unit};
    return out;
}

OverlayLayout LayoutOverlay(int width, int height) {
    return LayoutOverlay(width, height, {0, 0, static_cast<float>(width), static_cast<float>(height)});
}

std::optional<OverlayState> Overlay() {
    SimState& sim = Sim();
    auto session = sim.screen.Current();
    if (!session) return std::nullopt;
    OverlayState state;
    state.network = session->network;
    state.kind = session->kind;
    // Clamped because an ad that waits for the player to close it stays up after its end has
    // passed.
    state.secondsLeft = std::max<double>(0.0, static_cast<double>(session->end - sim.clock.Now()) / 1e6);
    state.title = "Test ad";
    state.subtitle = std::string(NetworkName(session->network)) + " - " + KindName(session->kind);
    // Rounded up, so 2.1 s left reads "3 s" and the finished text appears only once nothing is
    // left.
    const int whole = static_cast<int>(std::ceil(state.secondsLeft));
    if (whole <= 0)
        state.countdown = "Finished: close the ad";
    else
        state.countdown = std::string(session->kind == AdKind::RewardedVideo ? "Reward in " : "Ends in ") +
                          std::to_string(whole) + " s";
    auto size = sim.screen.size();
    state.layout = LayoutOverlay(size.width, size.height, sim.screen.safeArea());
    return state;
}

std::vector<BannerState> Banners() { return Sim().screen.Banners(); }

bool TakePointer(PointerPhase phase, Vector2 screen) { return Sim().screen.TakePointer(phase, screen); }

void CloseOverlay() {
    // Works on a copy of the session, so the hook runs without the screen's lock and may call back
    // into the screen.
    if (auto session = Sim().screen.Current(); session && session->close) session->close();
}

int UndisposedPlacementAds() {
    SimState& sim = Sim();
    std::lock_guard lock(sim.disposalMutex);
    // The flags outlive their ads, so an ad the game dropped without Dispose still counts.
    return static_cast<int>(std::count_if(sim.placementDisposals.begin(), sim.placementDisposals.end(),
                                          [](const auto& disposed) { return !disposed->load(); }));
}

OrderedJson DumpState() {
    OrderedJson out;
    if (auto overlay = Overlay()) {
        OrderedJson o;
        o["network"] = NetworkName(overlay->network);
        o["kind"] = KindName(overlay->kind);
        o["title"] = overlay->title;
        o["countdown"] = overlay->countdown;
        o["secondsLeft"] = overlay->secondsLeft;
        out["overlay"] = o;
    } else {
        out["overlay"] = nullptr;
    }
    OrderedJson banners = OrderedJson::array();
    for (const BannerState& b : Banners()) {
        OrderedJson j;
        j["network"] = NetworkName(b.network);
        j["edge"] = b.top ? "top" : "bottom";
        j["label"] = b.label;
        j["height"] = b.rect.height;
        banners.push_back(j);
    }
    out["banners"] = banners;
    return out;
}

}  // namespace AdSim

#pragma once
// Control of the two stand-in ad networks behind platform/ads.h: their
// settings, their clock, and what they show on screen. Backends, the app and
// tests use this; game code never does.
//
// Each network delivers its notifications on a worker thread of its own.
// Loads complete after `latency` seconds of the sim clock and fill with
// probability `fill` (a seeded generator, drawn when the load starts, so a
// run is repeatable). A shown interstitial or rewarded video is a full-screen
// overlay with a countdown of `duration` seconds and a close control; a
// rewarded video earns its reward when the countdown ends.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/math.h"

namespace AdSim {

enum class CloseMode {
    Player,  // the overlay stays until its close control is tapped
    Early,   // the network closes it itself halfway through the countdown
    End,     // the network closes it itself when the countdown ends
};

struct Config {
    double latency = 0.5;   // seconds from a load to its outcome
    double fill = 1.0;      // chance that a load fills, 0..1
    double duration = 5.0;  // seconds of a full-screen ad's countdown
    CloseMode close = CloseMode::Player;
    std::uint32_t seed = 1;
};

struct ParsedConfig {
    std::optional<Config> config;
    std::string error;  // one line, set when config is empty
};
// "latency=0.5,fill=1.0,close=early|end|player,duration=5,seed=7"; every key
// is optional, unnamed ones keep their defaults.
ParsedConfig ParseConfig(const std::string& text);

// Replaces the settings and starts over: every pending notification is
// dropped, the overlay and banners are taken down, generators are reseeded.
void Configure(const Config& config);
Config CurrentConfig();
// Changes how long later loads take; loads under way keep their own time and
// nothing else starts over (a network's answers do not all take as long).
void SetLatency(double seconds);

// The sim clock runs on the wall clock until SetManualClock(true); then it
// stands still except for Advance. Settle waits until every notification
// due by the sim clock has been delivered (never needed on the wall clock).
void SetManualClock(bool manual);
void Advance(double seconds);
// Stops or restarts the wall clock (the app went to the background or came back).
void SetPaused(bool paused);
double Now();
void Settle();

// The screen size the banners and the overlay are laid out for, in pixels.
// Setting it makes the whole screen safe again.
void SetScreenSize(int width, int height);
// The part of the screen clear of a notch and a home bar (pixels, origin
// bottom-left), clipped to the screen: banners and the overlay's close
// control and texts stay inside it; the overlay's backdrop still covers the
// whole screen.
void SetSafeArea(Rect area);

enum class Network { AdKit, PlacementAds };
enum class AdKind { Interstitial, RewardedVideo };

// Screen pixels, origin bottom-left, y up.
struct OverlayLayout {
    Rect screen;
    Rect closeButton;
    Vector2 title;     // centre of "Test ad"
    Vector2 subtitle;  // centre of the network and kind line
    Vector2 countdown; // centre of the countdown line
    float titleSize = 0, textSize = 0;
};
OverlayLayout LayoutOverlay(int width, int height, Rect safeArea);
// With the whole screen safe.
OverlayLayout LayoutOverlay(int width, int height);

struct OverlayState {
    Network network;
    AdKind kind;
    double secondsLeft = 0;
    std::string title;      // "Test ad"
    std::string subtitle;   // "AdKit - rewarded video"
    std::string countdown;  // "Reward in 3 s", "Ends in 2 s", "Finished: close the ad"
    OverlayLayout layout;
};
// The full-screen ad on screen now, if any.
std::optional<OverlayState> Overlay();

struct BannerState {
    Network network;
    bool top = false;
    Rect rect;          // screen pixels
    std::string label;  // "Test banner - AdKit"
};
// Banners on screen now (loaded, shown, not yet destroyed), oldest first.
std::vector<BannerState> Banners();

// Pointer input as the backend receives it, before the game sees it. While
// an overlay shows it takes every press (and the moves and release of that
// press); a press and release on the close control close the ad; a tap
// elsewhere on it counts as a click. Returns true when the event is taken.
enum class PointerPhase { Down, Move, Up };
bool TakePointer(PointerPhase phase, Vector2 screen);

// Test hook: closes the overlay as its close control would.
void CloseOverlay();

// Test hook: interstitials and rewarded videos of the second network made
// since the last Configure that have not been disposed, whether or not the
// game still holds them (one it let go of undisposed is never released).
int UndisposedPlacementAds();

}  // namespace AdSim

#include "platform/json.h"

namespace AdSim {
// The overlay and banners as a JSON section of a run's dump.
OrderedJson DumpState();
}  // namespace AdSim

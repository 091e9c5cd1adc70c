#pragma once
// Advertising: the two ad network SDKs the game talks to.
//
// AdKit is the first network: ads are found by unit identifier, loads take a
// request object, and an initialisation call comes first. PlacementAds is the
// second: ads are found by placement identifier and registered with the scene
// object that owns them.
//
// Threads: every call below is made on the frame thread. Every handler is
// invoked on an SDK thread, never on the frame thread, so a handler must not
// touch game objects; it hands its work to the frame thread
// (FrameThread::Poster(), platform/thread.h) and never waits for that thread,
// which may itself be waiting for the network. Handlers may be set at any time;
// a notification already being delivered uses the handlers it started with.
//
// Ownership: ad objects are shared. The SDK holds its own reference while a
// load or a show is under way, so dropping the last game reference never
// frees an object the SDK is still delivering for; its notifications keep
// reaching the handlers it has. A banner's Destroy and the second network's
// Dispose stop every further notification of that object; a banner whose
// last reference goes is taken off the screen.
//
// Banner heights are in screen pixels (platform/input.h's Screen), so a
// layout can leave room for the banner before it has loaded.

#include <functional>
#include <memory>
#include <optional>
#include <string>

class GameObject;

namespace AdKit {

struct InitResult {
    bool ready = true;
};

// A load request. The game sends only the default one: no targeting,
// keywords or extras.
struct LoadRequest {};

struct LoadError {
    int code = 0;
    std::string message;
};

struct EarnedReward {
    std::string type;
    double amount = 0;
};

// The standard size is 320 x 50 units, scaled to the screen width.
enum class BannerSize { Standard };
enum class ScreenEdge { Top, Bottom };

// Starts the SDK; onComplete runs once (on an SDK thread) when it is ready.
void Initialize(std::function<void(const InitResult&)> onComplete);
LoadRequest DefaultRequest();

class Banner {
public:
    // An absent unit identifier gives a view whose loads all fail.
    static std::shared_ptr<Banner> Create(std::optional<std::string> unitId, BannerSize size, ScreenEdge edge);
    virtual ~Banner() = default;
    // Fetches new content into the view.
    virtual void Load(const LoadRequest& request) = 0;
    // Makes the view visible at its edge (once it has content).
    virtual void Show() = 0;
    // Takes the view off the screen for good.
    virtual void Destroy() = 0;
    virtual ScreenEdge Edge() const = 0;
    // The height the view takes at its edge, in screen pixels.
    virtual float Height() const = 0;
};

class Interstitial {
public:
    struct Handlers {
        std::function<void()> loaded = {};
        std::function<void(const LoadError&)> failedToLoad = {};
        std::function<void()> opened = {};
        std::function<void()> closed = {};
    };
    static std::shared_ptr<Interstitial> Create(std::optional<std::string> unitId);
    virtual ~Interstitial() = default;
    // Replaces every handler at once; absent ones are not called.
    virtual void SetHandlers(Handlers handlers) = 0;
    virtual void Load(const LoadRequest& request) = 0;
    // True once the content can be shown, false again once it has been shown.
    virtual bool IsLoaded() const = 0;
    // Shows the ad full screen if it is loaded; otherwise does nothing.
    virtual void Show() = 0;
};

class Rewarded {
public:
    struct Handlers {
        std::function<void()> loaded = {};
        std::function<void(const LoadError&)> failedToLoad = {};
        std::function<void()> opened = {};
        // Another full-screen ad is on screen.
        std::function<void(const LoadError&)> failedToShow = {};
        // Only once the video has played to its end.
        std::function<void(const EarnedReward&)> rewardEarned = {};
        std::function<void()> closed = {};
    };
    static std::shared_ptr<Rewarded> Create(std::optional<std::string> unitId);
    virtual ~Rewarded() = default;
    virtual void SetHandlers(Handlers handlers) = 0;
    virtual void Load(const LoadRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

}  // namespace AdKit

namespace PlacementAds {

// The one banner size the game uses: 50 units high, the screen's width.
enum class BannerSize { Height50 };
enum class ScreenPosition { Top, Bottom };

class Interstitial {
public:
    struct Handlers {
        std::function<void()> didLoad = {};
        std::function<void(const std::string& error)> didFailWithError = {};
        std::function<void()> willLogImpression = {};
        std::function<void()> didClick = {};
        std::function<void()> didClose = {};
        // Android only: the ad's activity went away (after a close, or when
        // the system ended it without one).
        std::function<void()> activityDestroyed = {};
    };
    static std::shared_ptr<Interstitial> Create(const std::string& placementId);
    virtual ~Interstitial() = default;
    // Ties the ad to the scene object that owns it (frame thread).
    virtual void Register(GameObject& owner) = 0;
    virtual void SetHandlers(Handlers handlers) = 0;
    virtual void Load() = 0;
    // Shows the ad full screen if it has loaded; otherwise does nothing.
    virtual void Show() = 0;
    // Releases the ad: no notification of it follows.
    virtual void Dispose() = 0;
};

class RewardedVideo {
public:
    struct Handlers {
        std::function<void()> didLoad = {};
        std::function<void(const std::string& error)> didFailWithError = {};
        std::function<void()> willLogImpression = {};
        std::function<void()> didClick = {};
        std::function<void()> didClose = {};
        std::function<void()> activityDestroyed = {};
        // The video played to its end: the reward is granted.
        std::function<void()> didSucceed = {};
    };
    static std::shared_ptr<RewardedVideo> Create(const std::string& placementId);
    virtual ~RewardedVideo() = default;
    virtual void Register(GameObject& owner) = 0;
    virtual void SetHandlers(Handlers handlers) = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Dispose() = 0;
};

class Banner {
public:
    struct Handlers {
        std::function<void()> didLoad = {};
        std::function<void(const std::string& error)> didFailWithError = {};
        std::function<void()> willLogImpression = {};
        std::function<void()> didClick = {};
    };
    static std::shared_ptr<Banner> Create(const std::string& placementId, BannerSize size);
    virtual ~Banner() = default;
    virtual void Register(GameObject& owner) = 0;
    virtual void SetHandlers(Handlers handlers) = 0;
    virtual void Load() = 0;
    // Places the banner at the given edge (once it has loaded).
    virtual void Show(ScreenPosition position) = 0;
    virtual void Dispose() = 0;
    // The height the banner takes when shown, in screen pixels.
    virtual float Height() const = 0;
};

}  // namespace PlacementAds

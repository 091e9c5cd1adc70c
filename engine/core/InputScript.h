#pragma once
// A script of timed input events for scripted runs (headless or in the window): a JSON array of
//   {"frame": F, "pointer": "down"|"move"|"up", "x": X, "y": Y}
//   {"frame": F, "key": "P"}
//   {"frame": F, "tap": "Canvas/Panel/Button"}
//   {"frame": F, "app": "background"|"foreground"|"low-memory"|"terminate"|"context-loss"}
// Frames count from 1 (the first frame of the run). x and y are window
// pixels from the top-left corner, as a window system reports them. A tap is
// a press and a release at the centre of the named UI element, routed like a
// player's; a tap on an element that is missing, hidden or covered prints one
// line on stderr and ends the run with exit code 2. An app event reaches the
// game the way the system would send it (see Feed).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AppLifecycle.h"
#include "platform/math.h"
#include "platform/result.h"

class World;

struct ScriptEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key, Tap, App };
    long long frame = 1;
    Kind kind = Kind::Key;
    Vector2 position{};  // top-left origin, as written in the script
    std::string key;
    std::string path;
    AppEvent app = AppEvent::Background;
};

class InputScript {
public:
    // The largest script file read, and the farthest a pointer may go from
    // the window's corner: past them the input is a mistake, not a script.
    static constexpr std::size_t kMaxBytes = std::size_t(8) << 20;
    static constexpr double kMaxCoordinate = 100000;

    static Result<InputScript> Parse(const std::string& text);
    static Result<InputScript> Load(const std::string& path);

    // The frame of the last event, 0 for an empty script.
    long long LastFrame() const;

    const std::vector<ScriptEvent>& events() const { return events_; }
    // Whether every event has been fed.
    bool done() const { return next_ >= events_.size(); }
    // Feeds the events of the world's current frame into its input. App
    // events go to `deliver` (the window posts them as the system's own
    // events); without one, straight to the world's app lifecycle.
    using AppEventSink = std::function<void(AppEvent)>;
    void Feed(World& world, const AppEventSink& deliver = {});

private:
    std::vector<ScriptEvent> events_;  // in frame order, stable within a frame
    std::size_t next_ = 0;
};

// Finds an object by its slash path from a root of the active scene or the
// persistent objects ("Canvas/Panel/Button").
class GameObject;
GameObject* FindObjectByPath(const std::string& path);

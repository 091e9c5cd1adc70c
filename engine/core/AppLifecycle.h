#pragma once
// What a phone tells an app about its life, handled in one place for every
// backend: the window turns SDL's app events (and a hidden or minimised
// window) into these calls, the headless backend makes them straight from a
// script.
//
// In the background, or with the window out of sight, the app is paused:
// the frame reads events and nothing else (no game step, no drawing, game
// time stands still), playing sounds are held, Application::PauseChanged is
// raised, and what must last is written before the phone may kill the app.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class World;

enum class AppEvent { Background, Foreground, LowMemory, Terminate, ContextLoss };

// "background" -> Background; false for a name that is none of the events.
bool AppEventFromName(const std::string& name, AppEvent& event);

class AppLifecycle {
public:
    explicit AppLifecycle(World& world) : world_(world) {}
    // A world that goes while paused leaves the process unpaused.
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // The backend's GPU deals with ContextLoss; the rest are handled here.
    void Handle(AppEvent event);
    // The window was minimised or hidden (true), or is shown again (false).
    void SetWindowHidden(bool hidden);

    bool paused() const { return background_ || hidden_; }
    bool inBackground() const { return background_; }

    // A cache the backend can rebuild: on low memory `drop` empties it and
    // returns how many entries went; `what` names it in the log line.
    int AddCache(std::string what, std::function<std::size_t()> drop);
    void RemoveCache(int token);

private:
    void UpdatePause();
    void DropCaches();

    struct Cache {
        int token;
        std::string what;
        std::function<std::size_t()> drop;
    };
    World& world_;
    std::vector<Cache> caches_;
    int nextToken_ = 1;
    bool background_ = false;
    bool hidden_ = false;
    bool paused_ = false;
};

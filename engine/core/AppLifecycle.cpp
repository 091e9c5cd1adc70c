#include "engine/core/AppLifecycle.h"

#include <algorithm>

#include "engine/core/World.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "platform/texture.h"

// The event is written only on a match; for an unknown name the caller's value stays as it was.
bool AppEventFromName(const std::string& name, AppEvent& event) {
    static const std::pair<const char*, AppEvent> names[] = {
        {"background", AppEvent::Background}, {"foreground", AppEvent::Foreground},
        {"low-memory", AppEvent::LowMemory},   {"terminate", AppEvent::Terminate},
        {"context-loss", AppEvent::ContextLoss},
    };
    for (const auto& [n, e] : names)
        if (name == n) {
            event = e;
            return true;
        }
    return false;
}

namespace {

// Writes the preferences and says what came of it, for the lifecycle's log
// line: a write that failed is never reported as done.
std::string PreferencesWritten() {
    Status saved = PlayerPrefs::Save();
    if (saved) return "preferences written";
    return "preferences not written (" + saved.error() + "; changes are kept in memory)";
}

}  // namespace

AppLifecycle::~AppLifecycle() {
    if (paused_) Application::RaisePause(false);
}

void AppLifecycle::Handle(AppEvent event) {
    switch (event) {
        case AppEvent::Background:
            if (background_) return;
            background_ = true;
            UpdatePause();
            // A phone may end the app in the background without another word.
            Debug::Log("In the background: paused, " + PreferencesWritten());
            break;
        case AppEvent::Foreground:
            if (!background_) return;
            background_ = false;
            UpdatePause();
            Debug::Log(paused() ? "In the foreground, the window still out of sight: paused"
                                : "In the foreground: going on where the game was");
            break;
        case AppEvent::LowMemory: DropCaches(); break;
        case AppEvent::Terminate:
            Debug::Log("The system ends the app: " + PreferencesWritten() + ", quitting");
            world_.quitRequested = true;
            break;
        // The window's backend takes it first; without a GPU there is nothing to make again.
        case AppEvent::ContextLoss: Debug::Log("Context loss: no GPU context here, nothing to make again"); break;
    }
}

void AppLifecycle::SetWindowHidden(bool hidden) {
    if (hidden_ == hidden) return;
    hidden_ = hidden;
    UpdatePause();
}

// One pause for both reasons: the game hears it once, sounds are held once.
void AppLifecycle::UpdatePause() {
    // If the window is hidden and the app then goes to the background, the second change stops
    // here. Coming to the foreground changes nothing either while the window stays hidden; only
    // showing it resumes.
    if (paused() == paused_) return;
    paused_ = paused();
    if (AudioOutput* out = world_.audioOutput()) out->SetAllPaused(paused_);
    Application::RaisePause(paused_);
}

void AppLifecycle::DropCaches() {
    std::string dropped;
    auto note = [&](std::size_t count, const std::string& what) {
        if (count == 0) return;
        dropped += (dropped.empty() ? "" : ", ") + std::to_string(count) + " " + what;
    };
    note(Resources::DropUnused(), "unused textures");
    // Iterates over a copy, so a drop callback may add or remove caches without upsetting the
    // loop. Caches that held nothing are left out of the log line.
    for (const Cache& cache : std::vector<Cache>(caches_)) note(cache.drop(), cache.what);
    Debug::Log("Low memory: dropped " + (dropped.empty() ? std::string("nothing (no cache held anything)") : dropped) +
               "; they are rebuilt when needed");
}

// The returned token is what RemoveCache needs. Tokens count up from 1 and are not reused, so an
// old one cannot remove a newer cache.
int AppLifecycle::AddCache(std::string what, std::function<std::size_t()> drop) {
    caches_.push_back({nextToken_, std::move(what), std::move(drop)});
    return nextToken_++;
}

void AppLifecycle::RemoveCache(int token) {
    std::erase_if(caches_, [token](const Cache& c) { return c.token == token; });
}

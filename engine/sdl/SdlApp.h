#pragma once
// The window: an SDL2 window with an OpenGL ES context (3.0, else 2.0),
// its events fed into the world's input in the input phase, and the
// renderer run in the draw phase. SDL's app events (background, foreground,
// low memory, terminating) and a minimised or hidden window go to the
// world's app lifecycle; a script's app events are posted into SDL's queue
// as those same events, so they take the phone's path.

#include <memory>
#include <string>

#include "engine/adsim/AdSimAttachment.h"
#include "engine/core/InputScript.h"
#include "engine/core/InputState.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlDevice.h"

struct SDL_Window;
typedef void* SDL_GLContext;
union SDL_Event;
class World;

class SdlApp {
public:
    explicit SdlApp(World& world);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Before Open: the GL ES version to ask for (0: 3.0, else 2.0), and
    // touch only (the mouse turned into touches by SDL, mouse events ignored).
    void SetGlesVersion(int major) { glesMajor_ = major; }
    void SetTouchOnly(bool on) { touchOnly_ = on; }
    // Opens the window; on failure returns false with a one-line reason.
    bool Open(int width, int height, std::string& error);
    void SetScript(InputScript script) { script_ = std::move(script); }
    // Shows the drawn frame.
    void Swap();
    // Writes the frame just drawn (before Swap) as a PNG.
    bool Screenshot(const std::string& path, std::string& error);
    bool closeRequested() const { return closeRequested_; }
    GlRenderer& renderer() { return *renderer_; }
    unsigned windowId() const;
    // Whether swaps wait for the display's refresh.
    bool vsync() const { return vsync_; }
    // Turns waiting for the display's refresh on or off; returns vsync().
    bool SetVsync(bool on);
    const std::string& glVersion() const { return glVersion_; }
    // Waits for the next event without taking it: at most `timeoutMs`, or
    // for as long as it takes when negative. For a paused app.
    void WaitForEvent(int timeoutMs);
    // Whether the script still has events to come.
    bool scriptPending() const { return !script_.done(); }

private:
    void PumpEvents();
    void Handle(const SDL_Event& e);
    void HandleWindow(const SDL_Event& e);
    // Hands a pointer event to the game, remembering where the pointer is.
    void Pointer(InputState::PointerEvent kind, Vector2 screen);
    // Posts an app event into SDL's queue, as the system would send it.
    void Post(AppEvent event);
    // Drops the GL context with everything in it and makes a new one.
    void RenewContext();
    void UpdateSize();
    Vector2 ToScreen(float windowX, float windowY) const;

    World& world_;
    InputScript script_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<AdSimAttachment> ads_;
    std::unique_ptr<SdlAudio> audio_;
    std::unique_ptr<SdlDevice> device_;
    int inputToken_ = 0, drawToken_ = 0, cacheToken_ = 0, soundCacheToken_ = 0, atlasCacheToken_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    long long activeFinger_ = -1;
    Vector2 lastPointer_{};
    int glesMajor_ = 0;
    bool touchOnly_ = false;
    unsigned contextLossEvent_ = 0;
    bool mouseDown_ = false;
    bool closeRequested_ = false;
    bool vsync_ = false;
    std::string glVersion_;
};

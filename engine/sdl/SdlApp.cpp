#include "engine/sdl/SdlApp.h"

#include <SDL.h>
#include <png.h>

#include <cstdlib>
#include <vector>

#include "engine/core/World.h"
#include "engine/sdl/Gl.h"
#include "engine/sdl/GlContext.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace {

KeyCode FromSdl(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        default: return KeyCode::None;
    }
}

}  // namespace

// Ads in the window play in real time, as on a phone. They are tied to the
// World from the start, so a window that never opens still silences them.
SdlApp::SdlApp(World& world) : world_(world), ads_(std::make_unique<AdSimAttachment>(world, AdClock::Wall)) {}

SdlApp::~SdlApp() {
    ads_.reset();
    if (inputToken_) world_.RemoveSystem(inputToken_);
    if (drawToken_) world_.RemoveSystem(drawToken_);
    if (cacheToken_) world_.app().RemoveCache(cacheToken_);
    if (soundCacheToken_) world_.app().RemoveCache(soundCacheToken_);
    if (atlasCacheToken_) world_.app().RemoveCache(atlasCacheToken_);
    renderer_.reset();
    audio_.reset();
    device_.reset();
    // The scene's meshes and textures outlive the context: they must not delete in it.
    GlContext::Lose();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool SdlApp::Open(int width, int height, std::string& error) {
    // One pointer from mouse and touch: SDL must not copy one kind into the
    // other, except the mouse into touches when only touch is wanted (a
    // phone's input from a desktop's mouse; mouse events are then ignored).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, touchOnly_ ? "1" : "0");
    // EGL on X11 too: it gives GL ES directly and honours the swap interval under Xvfb.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // Mesa answers a 2.0 request with its newest compatible version; held to
    // 2.0, it offers only what a 2.0 phone does (GLSL ES 1.00, no ES 3 calls).
    if (glesMajor_ == 2) setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return !v || !*v;
    };
    // With DISPLAY (or WAYLAND_DISPLAY) set, the display named there did not
    // answer; telling the user to set it would send them the wrong way.
    std::string named = !unset("DISPLAY")           ? std::string("DISPLAY=") + std::getenv("DISPLAY")
                        : !unset("WAYLAND_DISPLAY") ? std::string("WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY")
                                                    : std::string();
    const std::string noDisplay =
        named.empty() ? "no display to open a window on; set DISPLAY or SDL_VIDEODRIVER, or run with --headless --frames N"
                      : "the display " + named +
                            " does not answer; start its server or point DISPLAY at one that runs, or run with "
                            "--headless --frames N";
#ifndef __EMSCRIPTEN__  // a page's canvas is always there
    if (unset("SDL_VIDEODRIVER") && named.empty()) {
        error = noDisplay;
        return false;
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = noDisplay + " (" + SDL_GetError() + ")";
        return false;
    }
    // SDL falls back to its offscreen driver when no display answers; that
    // is a window only when asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (!asked || !*asked) && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        error = noDisplay;
        return false;
    }
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const std::vector<int> majors = glesMajor_ ? std::vector<int>{glesMajor_} : std::vector<int>{3, 2};
    for (int major : majors) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        // No depth buffer: the game draws back to front in sorting order.
        // Without one a software rasteriser tests no depth for any pixel,
        // and fills plain axis-aligned quads (the backdrop, panel fills) on
        // its fast path.
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window_ = SDL_CreateWindow("Spindle", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window_) break;
        context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_ || !context_) {
        error = std::string("cannot open an OpenGL ES ") + (glesMajor_ ? std::to_string(glesMajor_) + ".0 " : "") +
                "window (" + SDL_GetError() + ")";
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    glVersion_ = version ? version : "unknown";
    if (glesMajor_) Debug::Log("Asked for OpenGL ES " + std::to_string(glesMajor_) + ".0; drawing with " + glVersion_);
    renderer_ = std::make_unique<GlRenderer>();
    audio_ = std::make_unique<SdlAudio>();
    device_ = std::make_unique<SdlDevice>();
    UpdateSize();
    contextLossEvent_ = SDL_RegisterEvents(1);
    cacheToken_ = world_.app().AddCache("glyphs", [this] { return renderer_->DropGlyphs(); });
    soundCacheToken_ = world_.app().AddCache("decoded sounds", [this] { return audio_->DropIdleSounds(); });
    atlasCacheToken_ = world_.app().AddCache("pictures in the sprite atlas", [this] { return renderer_->DropSpriteAtlas(); });
    inputToken_ = world_.AddSystem(World::Phase::Input, [this] {
        // The script first: the app events it posts are handled in this frame's pump.
        script_.Feed(world_, [this](AppEvent event) { Post(event); });
        PumpEvents();
    });
    drawToken_ = world_.AddSystem(World::Phase::Draw, [this] {
        renderer_->Draw(drawableWidth_, drawableHeight_, static_cast<float>(world_.time()));
    });
    return true;
}

unsigned SdlApp::windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void SdlApp::UpdateSize() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    world_.SetScreenSize(drawableWidth_, drawableHeight_);
}

// Window points, y down, to screen pixels, y up.
Vector2 SdlApp::ToScreen(float x, float y) const {
    float sx = windowWidth_ > 0 ? static_cast<float>(drawableWidth_) / windowWidth_ : 1.0f;
    float sy = windowHeight_ > 0 ? static_cast<float>(drawableHeight_) / windowHeight_ : 1.0f;
    return {x * sx, static_cast<float>(drawableHeight_) - y * sy};
}

void SdlApp::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    // A wait for events (paused) leaves SDL's end-of-poll mark in the queue,
    // ahead of what the script posted since; the first round stops there, a
    // second one reaches those events in this frame.
    while (SDL_PollEvent(&e)) Handle(e);
}

void SdlApp::Handle(const SDL_Event& e) {
    using P = InputState::PointerEvent;
    switch (e.type) {
        case SDL_QUIT:
            closeRequested_ = true;
            world_.quitRequested = true;
            break;
        case SDL_WINDOWEVENT: HandleWindow(e); break;
        // What a phone's system says of the app's life.
        case SDL_APP_WILLENTERBACKGROUND: world_.app().Handle(AppEvent::Background); break;
        case SDL_APP_DIDENTERFOREGROUND: world_.app().Handle(AppEvent::Foreground); break;
        case SDL_APP_LOWMEMORY: world_.app().Handle(AppEvent::LowMemory); break;
        case SDL_APP_TERMINATING:
            closeRequested_ = true;
            world_.app().Handle(AppEvent::Terminate);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (touchOnly_) break;
            if (e.button.button == SDL_BUTTON_LEFT && activeFinger_ < 0) {
                mouseDown_ = true;
                Pointer(P::Down, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (touchOnly_) break;
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                Pointer(P::Up, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (!touchOnly_ && activeFinger_ < 0)
                Pointer(P::Move, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
            if (activeFinger_ < 0 && !mouseDown_) {
                activeFinger_ = static_cast<long long>(e.tfinger.fingerId);
                Pointer(P::Down, ToScreen(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_));
            }
            break;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(e.tfinger.fingerId) == activeFinger_)
                Pointer(P::Move, ToScreen(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_));
            break;
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) == activeFinger_) {
                activeFinger_ = -1;
                Pointer(P::Up, ToScreen(e.tfinger.x * windowWidth_, e.tfinger.y * windowHeight_));
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat)
                if (KeyCode k = FromSdl(e.key.keysym.sym); k != KeyCode::None) world_.input().PushKey(k, true);
            break;
        case SDL_KEYUP:
            if (KeyCode k = FromSdl(e.key.keysym.sym); k != KeyCode::None) world_.input().PushKey(k, false);
            break;
        default:
            if (contextLossEvent_ != static_cast<Uint32>(-1) && e.type == contextLossEvent_) RenewContext();
            break;
    }
    // A phone takes back a touch held when the app leaves; ended here, so
    // the game lets go of its tool and the next touch after the return leads.
    if (world_.app().paused() && (activeFinger_ >= 0 || mouseDown_)) {
        activeFinger_ = -1;
        mouseDown_ = false;
        Pointer(P::Up, lastPointer_);
    }
}

void SdlApp::Pointer(InputState::PointerEvent kind, Vector2 screen) {
    lastPointer_ = screen;
    world_.input().PushPointer(kind, screen);
}

void SdlApp::HandleWindow(const SDL_Event& e) {
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
        // Out of sight: nothing is drawn and the app waits for events.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: world_.app().SetWindowHidden(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: world_.app().SetWindowHidden(false); break;
        default: break;
    }
}

void SdlApp::Post(AppEvent event) {
    auto push = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        if (SDL_PushEvent(&e) < 0) Debug::LogError(std::string("cannot post an app event: ") + SDL_GetError());
    };
    switch (event) {
        case AppEvent::Background:
            push(SDL_APP_WILLENTERBACKGROUND);
            push(SDL_APP_DIDENTERBACKGROUND);
            break;
        case AppEvent::Foreground:
            push(SDL_APP_WILLENTERFOREGROUND);
            push(SDL_APP_DIDENTERFOREGROUND);
            break;
        case AppEvent::LowMemory: push(SDL_APP_LOWMEMORY); break;
        case AppEvent::Terminate: push(SDL_APP_TERMINATING); break;
        case AppEvent::ContextLoss: push(contextLossEvent_); break;
    }
}

// As a phone does in the background: the context goes, with every GPU
// object in it; the renderer and the GPU copies of meshes and textures see
// the new generation and make themselves again from memory.
void SdlApp::RenewContext() {
    GlContext::Lose();
    SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_ || SDL_GL_MakeCurrent(window_, context_) != 0) {
        Debug::LogError(std::string("the GL context was lost and no new one can be made (") + SDL_GetError() +
                        "); quitting");
        world_.quitRequested = true;
        world_.exitCode = 1;
        return;
    }
    SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
    Debug::Log("The GL context was lost; shaders, meshes, textures and glyphs are made again in a new one");
}

void SdlApp::WaitForEvent(int timeoutMs) {
    if (timeoutMs < 0)
        SDL_WaitEvent(nullptr);
    else
        SDL_WaitEventTimeout(nullptr, timeoutMs);
}

void SdlApp::Swap() { SDL_GL_SwapWindow(window_); }

bool SdlApp::SetVsync(bool on) {
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) vsync_ = on;
    return vsync_;
}

bool SdlApp::Screenshot(const std::string& path, std::string& error) {
    int w = drawableWidth_, h = drawableHeight_;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL rows come bottom-up; a negative stride has libpng write them top-down.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(w);
    image.height = static_cast<png_uint_32>(h);
    image.format = PNG_FORMAT_RGBA;
    const auto stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image));
    // Encoded in memory first, then written as every output the player names
    // is (a FIFO or /dev/null is written into, never replaced).
    png_alloc_size_t size = 0;
    std::string png;
    if (png_image_write_get_memory_size(image, size, 0, pixels.data(), stride, nullptr)) {
        png.resize(size);
        if (!png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), stride, nullptr)) size = 0;
    }
    if (size == 0) {
        error = std::string("cannot encode the PNG: ") + image.message;
        png_image_free(&image);
        return false;
    }
    png.resize(size);
    Status written = Storage::WriteOutput(path, png);
    if (!written) error = written.error();
    return written.ok();
}

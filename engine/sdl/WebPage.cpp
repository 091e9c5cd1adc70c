#include "engine/sdl/WebPage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Dump.h"
#include "engine/core/InputScript.h"
#include "engine/core/StorageWatch.h"
#include "engine/core/World.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace {

World* g_world = nullptr;
int g_insetsToken = 0;
// Canvas pixels the page says are covered (a notch, rounded corners, the home bar).
float g_left = 0, g_top = 0, g_right = 0, g_bottom = 0;
bool g_haveInsets = false;
// What the last call handed to the page; it reads it before the next call.
std::string g_reply;

// The safe area for the canvas as it is now: the insets stay, the canvas
// size changes with every resize and turn of the phone.
void ApplyInsets(World& world) {
    if (!g_haveInsets) return;
    const float w = static_cast<float>(world.screenWidth()), h = static_cast<float>(world.screenHeight());
    const float left = std::clamp(g_left, 0.0f, w - 1), right = std::clamp(g_right, 0.0f, w - 1 - left);
    const float top = std::clamp(g_top, 0.0f, h - 1), bottom = std::clamp(g_bottom, 0.0f, h - 1 - top);
    world.SetSafeArea({left, bottom, w - left - right, h - top - bottom});
}

OrderedJson ScreenRect(Rect r) {
    OrderedJson out;
    out["x"] = r.x;
    out["y"] = r.y;
    out["width"] = r.width;
    out["height"] = r.height;
    return out;
}

bool IsAtOrBelow(GameObject* object, GameObject* ancestor) {
    for (Transform* t = object->transform(); t; t = t->parent())
        if (t->gameObject() == ancestor) return true;
    return false;
}

// The screen box of a mesh's vertices, as the main camera sees them.
bool MeshScreenRect(GameObject* object, Rect& out) {
    auto* filter = object->GetComponent<MeshFilter>();
    Camera* camera = Camera::main();
    Mesh* mesh = filter ? filter->mesh() : nullptr;
    if (!mesh || !camera) return false;
    const std::vector<Vector3> vertices = mesh->vertices();
    if (vertices.empty()) return false;
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector3& v : vertices) {
        Vector3 s = camera->WorldToScreenPoint(object->transform()->TransformPoint(v));
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void spindle_web_set_insets(double left, double top, double right, double bottom) {
    g_left = static_cast<float>(left), g_top = static_cast<float>(top);
    g_right = static_cast<float>(right), g_bottom = static_cast<float>(bottom);
    g_haveInsets = true;
    if (g_world) ApplyInsets(*g_world);
}

EMSCRIPTEN_KEEPALIVE void spindle_web_app_event(int event) {
    if (!g_world) return;
    g_world->app().Handle(event == 0 ? AppEvent::Background : AppEvent::Foreground);
}

// The --dump snapshot, and a "page" section with what only the page asks
// about: whether the game is paused, its game time, the canvas size and the
// safe area the game uses (pixels, origin at the bottom-left).
EMSCRIPTEN_KEEPALIVE const char* spindle_web_dump() {
    if (!g_world) return "{}";
    OrderedJson out = Dump::Snapshot(*g_world);
    OrderedJson page;
    page["paused"] = g_world->app().paused();
    page["inBackground"] = g_world->app().inBackground();
    page["time"] = g_world->time();
    page["screen"] = {g_world->screenWidth(), g_world->screenHeight()};
    page["safeArea"] = ScreenRect(g_world->safeArea());
    out["page"] = page;
    g_reply = out.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
    return g_reply.c_str();
}

// For a UI element {"found": true, "x", "y", "width", "height" (screen
// pixels, origin at the bottom-left), "onTop": whether a tap at its centre
// reaches it}; for an object of the scene {"found": true, "position": [x, y]
// and, with a mesh, the box it covers on screen}; else {"found": false,
// "problem": "..."}.
EMSCRIPTEN_KEEPALIVE const char* spindle_web_where() {
    // The page leaves the path in Module.spindleAsk: it needs no allocator of ours.
    const int size = EM_ASM_INT({ return lengthBytesUTF8(Module.spindleAsk || "") + 1; });
    std::string asked(static_cast<std::size_t>(size), '\0');
    EM_ASM({ stringToUTF8(Module.spindleAsk || "", $0, $1); }, asked.data(), size);
    asked.resize(std::strlen(asked.c_str()));
    OrderedJson out;
    GameObject* target = g_world ? FindObjectByPath(asked) : nullptr;
    if (!target || !target->activeInHierarchy()) {
        out["found"] = false;
        out["problem"] = "no shown element at " + asked;
    } else if (auto* rect = dynamic_cast<RectTransform*>(target->transform())) {
        const Rect r = rect->screenRect();
        out = ScreenRect(r);
        const std::vector<GameObject*> hits = EventSystem::RaycastAll({r.x + r.width / 2, r.y + r.height / 2});
        out["onTop"] = !hits.empty() && IsAtOrBelow(hits.front(), target);
        out["found"] = true;
    } else if (Camera* camera = Camera::main()) {
        // An object of the scene: its place, and the box of its mesh if it has one.
        if (Rect r; MeshScreenRect(target, r)) out = ScreenRect(r);
        const Vector3 at = camera->WorldToScreenPoint(target->transform()->position());
        out["position"] = {at.x, at.y};
        out["found"] = true;
    } else {
        out["found"] = false;
        out["problem"] = "no camera shows " + asked;
    }
    g_reply = out.dump();
    return g_reply.c_str();
}

}  // extern "C"

void WebPage::Attach(World& world) {
    g_world = &world;
    // After the window's own input step, which takes a new canvas size.
    ApplyInsets(world);
    g_insetsToken = world.AddSystem(World::Phase::Input, [&world] { ApplyInsets(world); });
    StorageWatch::SetWrittenHook([](const std::string& path) {
        EM_ASM({ if (Module.spindleFileWritten) Module.spindleFileWritten(UTF8ToString($0)); }, path.c_str());
    });
}

void WebPage::Detach() {
    StorageWatch::SetWrittenHook({});
    if (g_world && g_insetsToken) g_world->RemoveSystem(g_insetsToken);
    g_insetsToken = 0;
    g_world = nullptr;
}

#else

void WebPage::Attach(World&) {}
void WebPage::Detach() {}

#endif

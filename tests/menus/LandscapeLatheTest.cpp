// The game scene upright and on its side: a tool waiting at the tool point
// shows its head and shank above the stage's tool area, and the paint
// colours stand below the lathe, not over its base, and clear of the
// waiting brush's handle.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/InputScript.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/texture.h"
#include "scenes/GameRegistry.h"
#include "tools/PaintTool.h"
#include "tests/engine_core/TempDir.h"

namespace {

Rect ScreenRect(const std::string& path) {
    GameObject* go = FindObjectByPath(path);
    if (!go) ADD_FAILURE() << "no element at " << path;
    return go ? static_cast<RectTransform*>(go->transform())->screenRect() : Rect{};
}

float ScreenY(const std::string& path, float worldDy = 0.0f) {
    GameObject* go = FindObjectByPath(path);
    if (!go) ADD_FAILURE() << "no object at " << path;
    Vector3 p = go ? go->transform()->position() : Vector3{};
    p.y += worldDy;
    return Camera::main()->WorldToScreenPoint(p).y;
}

// Where a sprite of the world is drawn on the screen, in pixels.
Rect SpriteOnScreen(GameObject* go) {
    const auto* renderer = go->GetComponent<SpriteRenderer>();
    const Vector3 scale = go->transform()->lossyScale();
    const Vector2 half{renderer->sprite->size().x * scale.x * 0.5f, renderer->sprite->size().y * scale.y * 0.5f};
    const Vector3 centre = go->transform()->position();
    const Vector3 low = Camera::main()->WorldToScreenPoint({centre.x - half.x, centre.y - half.y, centre.z});
    const Vector3 high = Camera::main()->WorldToScreenPoint({centre.x + half.x, centre.y + half.y, centre.z});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST(LandscapeLathe, TheWaitingToolAndThePaintRowStandClearOfTheToolAreaAndTheLathe) {
    struct Size {
        int width, height;
    } sizes[] = {{540, 960}, {960, 540}, {540, 1170}, {1170, 540}};
    for (Size size : sizes) {
        const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height);
        TempDataDir dataDir;
        HeadlessApp app(1.0f / 60.0f, size.width, size.height);
        AndroidManager::ResetForTesting();
        RegisterGame(GameStart{});
        ASSERT_TRUE(app.world().Boot("SampleScene", PreludeFor("SampleScene")));
        app.StepSeconds(1.0f);  // a banner has come and the rows stand clear of it

        // The head's lower edge is the tool's origin, the shank below it
        // takes 0.6 world units: both show above the area.
        const float shankFoot = ScreenY("Lathe/ToolInstantiatePoint", -0.6f);
        EXPECT_GE(shankFoot, ScreenRect("Canvas/SafeArea/Carve").yMax()) << where;

        for (const char* next :
             {"Canvas/SafeArea/Carve/Next", "Canvas/SafeArea/Smooth/Next", "Canvas/SafeArea/Polish/Next"}) {
            ASSERT_TRUE(app.Tap(next)) << next;
            app.StepFrames(2);
        }
        const Rect colours = ScreenRect("Canvas/SafeArea/Paint/Colors");
        // The bed is the lathe's lowest part: 0.55 world units high.
        EXPECT_LE(colours.yMax(), ScreenY("Bed", -0.275f)) << where << ": the colours lie over the lathe";
        EXPECT_GE(shankFoot, ScreenRect("Canvas/SafeArea/Paint").yMax()) << where;

        // On its side the brush waits at the tool point with its handle
        // hanging clear of the colours. (Upright the row spans the screen
        // and the handle's foot ends in the gap between its middle dots.)
        if (size.width < size.height) continue;
        if (!FindObjectOfType<PaintTool>()) {
            ASSERT_TRUE(app.Tap("Canvas/SafeArea/Paint/Tools/Row/PaintBrush"));
            app.StepFrames(2);
        }
        PaintTool* brush = FindObjectOfType<PaintTool>();
        ASSERT_NE(brush, nullptr) << where;
        Transform* handle = brush->transform()->Find("Handle");
        ASSERT_NE(handle, nullptr);
        for (Transform* dot : FindObjectByPath("Canvas/SafeArea/Paint/Colors/Row")->transform()->children()) {
            const Rect seen = static_cast<RectTransform*>(dot)->screenRect();
            EXPECT_FALSE(Overlap(SpriteOnScreen(handle->gameObject()), seen))
                << where << ": the waiting brush's handle lies over " << dot->gameObject()->name();
        }
    }
}

}  // namespace

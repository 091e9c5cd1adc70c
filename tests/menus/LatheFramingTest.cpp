// The game scene's camera on screens of every shape: a tall phone shows the
// lathe as far across as a 9:16 screen does (the headstock is no more cut
// off there), 9:16 keeps its framing, and on its side the camera closes in
// so the log takes a share of the screen near the upright one while a tool
// put in the hand shows whole above the tool area.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/headless/HeadlessApp.h"
#include "framework/AndroidManager.h"
#include "platform/render.h"
#include "platform/texture.h"
#include "scenes/GameRegistry.h"
#include "platform/ui.h"
#include "scenes/LatheFraming.h"
#include "tests/engine_core/TempDir.h"
#include "tools/Tool.h"

namespace {

// Half sizes are in world units, measured from the middle of the screen.
struct Framing {
    float halfHeight = 0.0f;
    float halfWidth = 0.0f;
    float headstockShown = 0.0f;  // the share of the headstock's width on screen
    float tailstockShown = 0.0f;
};

// Overlap of the sprite with the visible span from -halfWidth to halfWidth, divided by the
// sprite's width. With a half width of 4, a sprite from -5 to -3 shows (-3 - -4) / 2 = 0.5; one
// wholly outside gives a negative overlap, which is raised to 0. This takes the camera to be
// centred on x = 0 and the object to have no scaled parent, as only its local scale is read.
float ShownShare(const char* name, float halfWidth) {
    GameObject* go = FindObjectByPath(name);
    if (!go) {
        ADD_FAILURE() << "no " << name;
        return 0.0f;
    }
    const auto* sprite = go->GetComponent<SpriteRenderer>();
    const float width = sprite->sprite->size().x * go->transform()->localScale().x;
    const float x0 = go->transform()->position().x - width * 0.5f, x1 = x0 + width;
    return std::max(0.0f, std::min(x1, halfWidth) - std::max(x0, -halfWidth)) / width;
}

// Builds and drops a whole app per call, so that each screen size starts from a new scene and only
// plain numbers leave.
Framing FramingAt(int width, int height) {
    TempDataDir dataDir;
    HeadlessApp app(1.0f / 60.0f, width, height);
    AndroidManager::ResetForTesting();
    RegisterGame(GameStart{});
    EXPECT_TRUE(app.world().Boot("SampleScene", PreludeFor("SampleScene")));
    app.StepFrames(2);
    Framing f;
    const Camera* camera = Camera::main();
    if (!camera) {
        ADD_FAILURE() << "no camera";
        return f;
    }
    f.halfHeight = camera->orthographicSize;
    // An orthographic camera fixes the height, and the width follows from the aspect: 6.5 * 540 /
    // 960 = 3.65625.
    f.halfWidth = f.halfHeight * static_cast<float>(width) / static_cast<float>(height);
    f.headstockShown = ShownShare("Headstock", f.halfWidth);
    f.tailstockShown = ShownShare("Tailstock", f.halfWidth);
    return f;
}

TEST(LatheFraming, BelowNineBySixteenTheWidthIsKeptAndAboveItTheHeight) {
    // For the tall phone, 540 / 1170 is about 0.4615, so the half height grows to 6.5 * 0.5625 /
    // 0.4615, about 7.92, which keeps the half width at 3.65625. An aspect of 0 must give the
    // plain height, not a division by zero.
    struct Case {
        float aspect, expected;
    } cases[] = {
        {9.0f / 16.0f, 6.5f},                        // the boundary keeps the height
        {16.0f / 9.0f, 6.5f},                        // landscape
        {540.0f / 1170.0f, 6.5f * 0.5625f * 1170.0f / 540.0f},  // a tall phone: wider than 6.5 high
        {0.0f, 6.5f},                                // no screen yet
    };
    for (const Case& c : cases)
        EXPECT_NEAR(LatheFraming::HalfHeightFor(6.5f, 0.5625f, c.aspect), c.expected, 1e-4f) << c.aspect;
}

TEST(LatheFraming, ATallPhoneShowsTheLatheAsFarAcrossAsNineBySixteen) {
    const Framing upright = FramingAt(540, 960);
    const Framing side = FramingAt(960, 540);
    EXPECT_FLOAT_EQ(upright.halfHeight, 6.5f) << "9:16 keeps its framing";
    EXPECT_LT(side.halfHeight, 5.0f) << "on its side the camera closes in";
    EXPECT_FLOAT_EQ(side.headstockShown, 1.0f) << "on its side the whole lathe shows";
    for (const auto& [w, h] : {std::pair{540, 1170}, std::pair{1080, 2340}, std::pair{720, 1600}}) {
        const Framing tall = FramingAt(w, h);
        const std::string where = std::to_string(w) + "x" + std::to_string(h);
        EXPECT_NEAR(tall.halfWidth, upright.halfWidth, 1e-3f) << where;
        EXPECT_GE(tall.headstockShown, upright.headstockShown - 1e-3f) << where << ": the headstock is cut off";
        EXPECT_GE(tall.tailstockShown, upright.tailstockShown - 1e-3f) << where << ": the tailstock is cut off";
    }
}

// Where a sprite of the world is drawn, in pixels.
Rect SpriteOnScreen(GameObject* go) {
    const auto* renderer = go->GetComponent<SpriteRenderer>();
    const Vector3 scale = go->transform()->lossyScale();
    const Vector2 half{renderer->sprite->size().x * scale.x * 0.5f, renderer->sprite->size().y * scale.y * 0.5f};
    const Vector3 c = go->transform()->position();
    const Vector3 low = Camera::main()->WorldToScreenPoint({c.x - half.x, c.y - half.y, c.z});
    const Vector3 high = Camera::main()->WorldToScreenPoint({c.x + half.x, c.y + half.y, c.z});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The log's length against the screen's shorter side (the phone's width,
// however it is held), and its share of the screen's area.
struct LogOnScreen {
    float shortSideShare = 0.0f, areaShare = 0.0f;
};

// The log's share of the screen, and, with the first chisel tapped into the
// hand, whether every part of the tool shows above the tool area and below
// the top of the screen.
LogOnScreen LogAndToolAt(int width, int height) {
    TempDataDir dataDir;
    HeadlessApp app(1.0f / 60.0f, width, height);
    AndroidManager::ResetForTesting();
    RegisterGame(GameStart{});
    EXPECT_TRUE(app.world().Boot("SampleScene", PreludeFor("SampleScene")));
    app.StepSeconds(1.0f);  // a banner has come and the tool area stands clear of it
    const std::string where = std::to_string(width) + "x" + std::to_string(height);
    LogOnScreen out;
    GameObject* minPoint = FindObjectByPath("Lathe/MinPoint");
    GameObject* maxPoint = FindObjectByPath("Lathe/MaxPoint");
    if (!minPoint || !maxPoint) {
        ADD_FAILURE() << where << ": no log ends";
        return out;
    }
    // The log runs from MinPoint (left end, lower surface) to MaxPoint (right end, axis).
    const Vector3 a = Camera::main()->WorldToScreenPoint(minPoint->transform()->position());
    const Vector3 b = Camera::main()->WorldToScreenPoint(maxPoint->transform()->position());
    const float w = b.x - a.x, h = 2.0f * (b.y - a.y);
    out.shortSideShare = w / static_cast<float>(std::min(width, height));
    out.areaShare = w * h / static_cast<float>(width * height);

    EXPECT_TRUE(app.Tap("Canvas/SafeArea/Carve/Tools/Row/ChiselPointed")) << where;
    app.StepFrames(2);
    Tool* tool = FindObjectOfType<Tool>();
    if (!tool) {
        ADD_FAILURE() << where << ": no tool in the hand";
        return out;
    }
    GameObject* area = FindObjectByPath("Canvas/SafeArea/Carve");
    const Rect panel = static_cast<RectTransform*>(area->transform())->screenRect();
    for (SpriteRenderer* part : tool->gameObject()->GetComponentsInChildren<SpriteRenderer>()) {
        if (!part->sprite || part->gameObject()->name() == "Vfx") continue;
        const Rect seen = SpriteOnScreen(part->gameObject());
        EXPECT_GE(seen.y, panel.yMax() - 0.5f) << where << ": the tool's " << part->gameObject()->name()
                                                << " is hidden behind the tool area";
        EXPECT_LE(seen.yMax(), static_cast<float>(height)) << where << ": the tool's " << part->gameObject()->name();
    }
    return out;
}

TEST(LatheFraming, OnItsSideTheLogIsNearItsUprightShareAndAToolShowsWholeAboveTheToolArea) {
    const LogOnScreen upright = LogAndToolAt(540, 960);
    for (const auto& [w, h] : {std::pair{960, 540}, std::pair{1170, 540}}) {
        const LogOnScreen side = LogAndToolAt(w, h);
        const std::string where = std::to_string(w) + "x" + std::to_string(h);
        std::printf("%s: the log is %.0f%% of the shorter side long (upright %.0f%%) and takes %.1f%% of the screen "
                    "(upright %.1f%%)\n",
                    where.c_str(), 100.0f * side.shortSideShare, 100.0f * upright.shortSideShare,
                    100.0f * side.areaShare, 100.0f * upright.areaShare);
        EXPECT_GE(side.shortSideShare, 0.75f * upright.shortSideShare) << where;
    }
}

}  // namespace

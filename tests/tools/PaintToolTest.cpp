// The paint tool's tint and the paint colour reset of every tool start.

#include "tests/tools/ToolFixture.h"
#include "tools/SmoothTool.h"

namespace {

using PaintToolTest = ToolFixture;

TEST_F(PaintToolTest, EveryToolStartResetsPaintToWhiteAndTheBrushShowsIt) {
    wood->PaintColor = Color(1.0f, 0.0f, 0.0f, 1.0f);
    PlaceTool<SmoothTool>(0.0f, {0.0f, LogBottom() - 1.0f, 0.0f});
    app.StepFrames(1);
    EXPECT_EQ(wood->PaintColor, Color(1.0f, 1.0f, 1.0f, 1.0f));

    // The smoother's start left the colour white, so a new colour is needed to show that the
    // brush's start resets it too.
    wood->PaintColor = Color(0.0f, 0.0f, 1.0f, 1.0f);
    auto* brush = PlaceTool<PaintTool>(0.0f, {0.0f, LogBottom() - 1.0f, 0.0f});
    GameObject* layer = GameObject::Create("PaintLayer", brush->transform());
    brush->_PaintLayer = layer->AddComponent<SpriteRenderer>();
    // The layer is attached and tinted blue before the brush's first frame, so the white read
    // below can only come from its start.
    brush->_PaintLayer->color = Color(0.0f, 0.0f, 1.0f, 1.0f);
    app.StepFrames(1);
    EXPECT_EQ(brush->_PaintLayer->color, Color::White());
    EXPECT_EQ(brush->_Vfx->startColor, Color::White());
    EXPECT_FALSE(brush->_Vfx->isPlaying());
}

TEST_F(PaintToolTest, ColourTapTintsAtOnceAndPaintingWritesTheNewColour) {
    auto* brush = PlaceTool<PaintTool>(0.0f, {0.0f, LogBottom() - 0.5f, 0.0f});
    brush->_PaintLayer = GameObject::Create("PaintLayer", brush->transform())->AddComponent<SpriteRenderer>();
    // The start resets the colour to white, so this frame must pass before green is chosen.
    app.StepFrames(1);
    const Color green(0.0f, 1.0f, 0.0f, 1.0f);
    wood->PaintColor = green;  // the colour button sets the colour first
    brush->OnChangeColor(green);
    EXPECT_EQ(brush->_PaintLayer->color, green);
    EXPECT_EQ(brush->_Vfx->startColor, green);

    Vector3 finger{0.0f, LogBottom() - 0.5f, 0.0f};
    Down(finger);
    // At zero hardness the tool follows the finger fully: the head's top, 0.3 above the origin,
    // goes from 0.2 below the log's lower surface to 0.4 above it.
    finger.y += 0.6f;
    MoveTo(finger);
    const auto& texture = *wood->paintTexture();
    int painted = 0;
    for (int x = 0; x < texture.width(); ++x) {
        Color c = texture.GetPixel(x, 0);
        // White also has full green; the red and blue limits keep it from counting.
        if (c.g > 0.9f && c.r < 0.1f && c.b < 0.1f) ++painted;
    }
    EXPECT_GT(painted, 0);
}

}  // namespace

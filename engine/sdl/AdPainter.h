#pragma once
// Draws what the simulated ad networks have on screen over the finished
// frame: banners at their edge, then the full-screen ad with its label,
// countdown and close control. Plain quads and glyphs, in screen pixels.

#include <string>

#include "engine/sdl/Gl.h"
#include "engine/sdl/QuadBatch.h"
#include "platform/math.h"

class GlyphAtlas;

class AdPainter {
public:
    AdPainter(QuadBatch& batch, GlyphAtlas& atlas) : batch_(batch), atlas_(atlas) {}
    // Fills with the plain program, or textured with `white` when there is
    // none; text with the coverage program.
    void Paint(const QuadShaders& shaders, GLuint white, int width, int height);

private:
    void Fill(Rect r, Color c);
    // One line of text centred on `centre`, at `pixelSize`.
    void Line(const std::string& text, Vector2 centre, float pixelSize, Color c);
    void Frame(Rect r, float thickness, Color c);

    QuadBatch& batch_;
    GlyphAtlas& atlas_;
    QuadShaders shaders_;
    GLuint white_ = 0;
    Matrix4x4 ortho_;
};

#pragma once
// A label's glyph quads in screen pixels, kept until what the label shows
// changes. Each glyph keeps its offsets from the label's lower-left corner,
// so a label that only moved (a card in a flung list) places its quads again
// without looking a glyph up.

#include <cstdint>
#include <vector>

#include "platform/math.h"

class TextQuads {
public:
    // What the glyphs were looked up for.
    std::uint64_t version = 0, generation = 0;
    Vector2 size;  // of the label on screen, in pixels
    int pixelSize = 0;

    struct Quad {
        Vector3 corners[4];  // bottom-left, bottom-right, top-right, top-left
        Rect uv;
        Rect bounds;
    };
    void ClearGlyphs();
    // A glyph with its pen `pen` pixels from the label's corner and its bitmap
    // `left` right of the pen and `top` above the baseline.
    void AddGlyph(Vector2 pen, float left, float top, float width, float height, Rect uv);
    // The quads with the label's corner at `at`: each glyph on whole pixels.
    const std::vector<Quad>& At(Vector2 at);

private:
    struct Glyph {
        Vector2 pen;
        float left, top, width, height;
        Rect uv;
    };
    std::vector<Glyph> glyphs_;
    std::vector<Quad> quads_;
    Vector2 at_;
    bool placed_ = false;
};

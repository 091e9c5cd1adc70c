/*
 * Keeps glyphs relative to a label's corner and turns them into screen quads on request, building
 * them again only after the glyphs change or the corner moves.
 */
#include "engine/sdl/TextQuads.h"

#include <cmath>

void TextQuads::ClearGlyphs() {
    glyphs_.clear();
    placed_ = false;
}

void TextQuads::AddGlyph(Vector2 pen, float left, float top, float width, float height, Rect uv) {
    glyphs_.push_back({pen, left, top, width, height, uv});
    placed_ = false;
}

const std::vector<TextQuads::Quad>& TextQuads::At(Vector2 at) {
    if (placed_ && at == at_) return quads_;
    quads_.clear();
    for (const Glyph& g : glyphs_) {
        const float x = std::round(at.x + g.pen.x + g.left);
        // The baseline is rounded before the glyph's top is added, so glyphs with equal pen
        // heights share one baseline.
        const float top = std::round(at.y + g.pen.y) + g.top;
        const float y = top - g.height;
        quads_.push_back({{{x, y, 0}, {x + g.width, y, 0}, {x + g.width, top, 0}, {x, top, 0}}, g.uv, {x, y, g.width, g.height}});
    }
    at_ = at;
    placed_ = true;
    return quads_;
}

/*
 * Turns an image into coloured, textured quads for a screen rectangle. BuildQuads picks one path:
 * a bordered sliced sprite goes to Sliced and returns, anything else becomes at most one quad,
 * first fitted to the sprite's aspect and then cut by the fill amount. Quads are appended to the
 * caller's list, so what is already there stays.
 */
#include <algorithm>

#include "platform/ui.h"

namespace {

Rect SpriteUV(const Sprite& sprite) {
    float tw = static_cast<float>(sprite.texture()->width());
    float th = static_cast<float>(sprite.texture()->height());
    Rect r = sprite.rect();
    return {r.x / tw, r.y / th, r.width / tw, r.height / th};
}

// Two opposite borders wider together than `room` shrink in proportion until they meet.
void FitBorders(float& a, float& b, float room) {
    room = std::max(0.0f, room);
    if (a + b > room && a + b > 0) {
        // Borders of 30 and 10 in a room of 20 give k = 0.5, so they become 15 and 5 and meet
        // exactly.
        float k = room / (a + b);
        a *= k;
        b *= k;
    }
}

// Nine quads: the corners keep their pixel size, the edges and the centre stretch.
void Sliced(const Sprite& sprite, Rect screen, float pixelScale, Color color, std::vector<UIQuad>& out) {
    Rect uv = SpriteUV(sprite);
    Vector4 b = sprite.border();  // left, bottom, right, top in sprite pixels
    Rect r = sprite.rect();
    // Borders overlapping inside the sprite itself are cut to meet, so no slice samples backwards.
    FitBorders(b.x, b.z, r.width);
    FitBorders(b.y, b.w, r.height);
    float left = b.x * pixelScale, bottom = b.y * pixelScale, right = b.z * pixelScale, top = b.w * pixelScale;
    // Borders wider than the rectangle shrink in proportion.
    FitBorders(left, right, screen.width);
    FitBorders(bottom, top, screen.height);
    // Texture coordinates per sprite pixel. They are applied to b, not to the shrunken screen
    // borders, so a corner squeezed on screen still samples its whole border.
    float bu = r.width > 0 ? uv.width / r.width : 0, bv = r.height > 0 ? uv.height / r.height : 0;
    float xs[4] = {screen.x, screen.x + left, screen.xMax() - right, screen.xMax()};
    float ys[4] = {screen.y, screen.y + bottom, screen.yMax() - top, screen.yMax()};
    float us[4] = {uv.x, uv.x + bu * b.x, uv.xMax() - bu * b.z, uv.xMax()};
    float vs[4] = {uv.y, uv.y + bv * b.y, uv.yMax() - bv * b.w, uv.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // A zero border or a fully squeezed centre leaves an empty row or column, which gets
            // no quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.push_back({{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                           {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]},
                           color});
        }
}

}  // namespace

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->sizeDelta = {sprite->rect().width, sprite->rect().height};
}

void Image::BuildQuads(Rect screen, float pixelScale, std::vector<UIQuad>& out) const {
    BuildQuads(screen, pixelScale, EffectiveColor(), out);
}

void Image::BuildQuads(Rect screen, float pixelScale, Color c, std::vector<UIQuad>& out) const {
    if (c.a <= 0.0f || screen.width <= 0 || screen.height <= 0) return;
    // Without a texture the quad still goes out, with the full 0 to 1 range as its coordinates.
    Rect uv = sprite && sprite->texture() ? SpriteUV(*sprite) : Rect{0, 0, 1, 1};
    if (type == Type::Sliced && sprite && sprite->texture()) {
        Vector4 b = sprite->border();
        if (b.x > 0 || b.y > 0 || b.z > 0 || b.w > 0) {
            Sliced(*sprite, screen, pixelScale, c, out);
            return;
        }
    }
    if (preserveAspect && sprite && sprite->rect().height > 0 && screen.height > 0) {
        float aspect = sprite->rect().width / sprite->rect().height;
        // A square sprite in a 200 by 100 rectangle compares 2 with 1, so the width drops to 100
        // and x moves in by 50 to stay centred.
        if (screen.width / screen.height > aspect) {
            float w = screen.height * aspect;
            screen.x += (screen.width - w) * 0.5f;
            screen.width = w;
        } else {
            float h = screen.width / aspect;
            screen.y += (screen.height - h) * 0.5f;
            screen.height = h;
        }
    }
    // The screen rectangle and the texture range are cut by the same fraction, so the picture is
    // uncovered rather than squashed. With width 200, fill 0.25 and origin 1, the quad is 50 wide
    // and starts 150 further right.
    if (type == Type::Filled) {
        float f = Mathf::Clamp01(fillAmount);
        if (f <= 0.0f) return;
        if (fillMethod == FillMethod::Horizontal) {
            float w = screen.width * f, u = uv.width * f;
            if (fillOrigin == 1) {
                screen.x += screen.width - w;
                uv.x += uv.width - u;
            }
            screen.width = w;
            uv.width = u;
        } else {
            float h = screen.height * f, v = uv.height * f;
            if (fillOrigin == 1) {
                screen.y += screen.height - h;
                uv.y += uv.height - v;
            }
            screen.height = h;
            uv.height = v;
        }
    }
    out.push_back({screen, uv, c});
}

#pragma once
// What the renderer can tell from a texture's pixels: whether it hides what
// lies under it (every texel fully opaque), so its quads need no blending,
// and whether it is one colour throughout, so its quads need no texture
// fetch at all (a plain colour does the same). On a software rasteriser
// both cut the cost of every pixel such a quad covers.

#include "platform/math.h"

class Texture2D;

struct TextureTraits {
    bool opaque = false;   // every texel's alpha is 1
    bool uniform = false;  // every texel the same
    // That texel as the quad shaders read it (an alpha texture gives white
    // with its coverage), when uniform.
    Color texel{1, 1, 1, 1};
};

TextureTraits AnalyseTexture(const Texture2D& texture);

// A quad's colour times the texel it would read everywhere: what a plain
// quad must be to look the same as that textured one.
inline Color SolidColor(const TextureTraits& traits, Color color) { return traits.texel * color; }

// Whether every texel that bilinear sampling can read while drawing the
// texture-coordinate rectangle `uv` (origin bottom-left, edges clamped) is
// the same, and which: the middle of a sliced panel, say, which a plain
// quad can then draw. False for a texture that repeats.
bool RegionIsUniform(const Texture2D& texture, Rect uv, Color& texel);
// Whether every texel bilinear sampling can read there is fully opaque (the
// middle of a sliced card whose corners are round): its quad hides what
// lies under it. False for a texture that repeats.
bool RegionIsOpaque(const Texture2D& texture, Rect uv);

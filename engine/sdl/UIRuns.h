#pragma once
// A canvas's quads on their way to the quad batch, gathered so that quads of
// one texture go out in one draw call even when quads of other textures come
// between them (a row of buttons, each with its own icon on top). A quad
// joins the last run of its texture only if it overlaps no quad drawn after
// that run, so the picture on screen is the same as drawing in order.
// Texture 0 stands for no texture: plain-coloured quads, drawn with a shader
// that fetches nothing. A run whose every quad hides what lies under it is
// drawn without blending.

#include <utility>
#include <vector>

#include "engine/sdl/Gl.h"
#include "platform/math.h"

struct QuadShaders;
class QuadBatch;

class UIRuns {
public:
    // Corners in the quad batch's order: bottom-left, bottom-right, top-right, top-left.
    // `opaque`: the quad covers every pixel under it with a fully opaque colour.
    // A quad of no opacity is left out: blended, it would change no pixel.
    void Add(GLuint texture, bool alphaOnly, const Vector3 corners[4], Rect uv, Color color, bool opaque = false);
    // Sends every run to the batch, in order, each with its program, and
    // starts over. The last run stays in the batch until it is flushed.
    void Draw(QuadBatch& batch, const QuadShaders& shaders, const Matrix4x4& mvp);
    bool empty() const { return used_ == 0; }
    // Drops the runs gathered so far, keeping their storage for the next frame's.
    void Clear() { used_ = 0; }
    // The runs gathered so far as (texture, quads), in drawing order.
    std::vector<std::pair<GLuint, int>> Layout() const;
    // Whether each run, in drawing order, is drawn with blending.
    std::vector<bool> Blending() const;

private:
    struct Quad {
        Vector3 corners[4];
        Rect uv;
        Color color;
        Rect bounds;
    };
    struct Run {
        GLuint texture = 0;
        bool alphaOnly = false;
        bool opaque = false;  // every quad in it
        Rect bounds;
        std::vector<Quad> quads;
    };
    static bool Overlaps(const Run& run, const Rect& bounds);
    // The first used_ runs are this frame's; the rest keep their quads'
    // storage, so a frame of many quads (a coin burst) allocates nothing.
    std::vector<Run> runs_;
    std::size_t used_ = 0;
};

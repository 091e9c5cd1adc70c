#pragma once
// A canvas's quads on their way to the quad batch, gathered so that quads of
// one texture go out in one draw call even when quads of other textures come
// between them (a row of buttons, each with its own icon on top). A quad
// joins the last run of its texture only if it overlaps no quad drawn after
// that run, so the picture on screen is the same as drawing in order.

#include <utility>
#include <vector>

#include "engine/sdl/Gl.h"
#include "platform/math.h"

class GlShader;
class QuadBatch;

class UIRuns {
public:
    // Corners in the quad batch's order: bottom-left, bottom-right, top-right, top-left.
    void Add(GLuint texture, bool alphaOnly, const Vector3 corners[4], Rect uv, Color color);
    // Sends every run to the batch, in order, and starts over.
    void Draw(QuadBatch& batch, GlShader* shader, const Matrix4x4& mvp);
    bool empty() const { return runs_.empty(); }
    // The runs gathered so far as (texture, quads), in drawing order.
    std::vector<std::pair<GLuint, int>> Layout() const;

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
        Rect bounds;
        std::vector<Quad> quads;
    };
    static bool Overlaps(const Run& run, const Rect& bounds);
    std::vector<Run> runs_;
};

#pragma once
// Collects textured, coloured quads and draws them in as few calls as the
// texture changes allow. Used for sprites, particles and UI.

#include <vector>

#include "engine/sdl/Gl.h"
#include "platform/math.h"

class GlShader;

// The programs quads are drawn with: a texture's colours, a coverage
// texture's alpha (glyph atlases) in the quad's colour, or no texture at all
// (texture 0). Each does only that, with no switch between them inside:
// every pixel of every sprite and UI quad is spared the blend of the two.
struct QuadShaders {
    GlShader* textured = nullptr;
    GlShader* coverage = nullptr;
    GlShader* plain = nullptr;
    GlShader* For(GLuint texture, bool alphaOnly) const {
        return texture == 0 ? plain : alphaOnly ? coverage : textured;
    }
};

struct QuadVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

class QuadBatch {
public:
    static constexpr int kMaxQuads = 16000;  // 16-bit indices
    QuadBatch();
    ~QuadBatch();
    // Starts a run with this shader, projection and texture; flushes when they
    // change. A run of quads that hide what lies under them goes out without
    // blending (`blend` false), which spares the rasteriser reading back
    // every pixel it covers.
    void Use(GlShader* shader, const Matrix4x4& mvp, GLuint texture, bool alphaOnly, bool blend = true);
    // Corners in order: bottom-left, bottom-right, top-right, top-left.
    void Add(const Vector3 corners[4], Rect uv, Color color);
    void Flush();
    int drawCalls() const { return drawCalls_; }
    // Seconds spent in Flush's GL calls, summed over the run.
    double glSeconds() const { return glSeconds_; }
    void ResetCounters() { drawCalls_ = 0; }
    // Makes the buffers again in a new GL context (nothing when they are current).
    void Renew();
    // The vertex arrays stay set from one flush to the next: switching them
    // off and on around every draw had a software rasteriser check its
    // vertex layout again each time, which cost more than the draw itself.
    // Whoever points the arrays elsewhere between flushes says so here, and
    // the next flush sets them again.
    void ArraysChanged() { arraysSet_ = false; }

private:
    void MakeBuffers();
    unsigned generation_ = 0;
    GLuint vertexBuffer_ = 0, indexBuffer_ = 0;
    std::vector<QuadVertex> vertices_;
    GlShader* shader_ = nullptr;
    Matrix4x4 mvp_;
    GLuint texture_ = 0;
    bool alphaOnly_ = false;
    bool blend_ = true;
    bool arraysSet_ = false;
    int drawCalls_ = 0;
    double glSeconds_ = 0;
};

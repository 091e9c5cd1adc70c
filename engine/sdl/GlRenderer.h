#pragma once
// Draws a frame: world meshes (back to front, lit by one directional light),
// then sprites and particles in sorting order, then the UI canvases, then
// whatever the ad networks have on screen.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/AdPainter.h"
#include "engine/sdl/GlErrorCheck.h"
#include "engine/sdl/GlShader.h"
#include "engine/sdl/GlyphAtlas.h"
#include "engine/sdl/QuadBatch.h"
#include "engine/sdl/RasteriserHandOff.h"
#include "engine/sdl/SpriteAtlas.h"
#include "engine/sdl/UIRuns.h"

class Canvas;
class Material;
class MeshRenderer;
class Text;
class Texture2D;
struct Matrix4x4;

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    void Draw(int width, int height, float time);

    // Figures for the benchmark and tests.
    struct Counters {
        std::uint64_t textRebuilds = 0;  // labels whose glyph quads were rebuilt
        std::uint64_t glyphRasters = 0;  // glyphs SDL_ttf rasterised
        int drawCalls = 0;               // in the last frame
        // Seconds inside the heaviest GL calls (clear, buffer uploads, draws), summed.
        double glSeconds = 0;
    };
    Counters counters() const;
    // Whether each frame ends with a look at GL's error flags (on in debug builds).
    void SetErrorChecks(GlErrorChecks checks) { errors_.Set(checks); }
    // Low memory: the glyphs go (text rasterises them again); returns how many.
    std::size_t DropGlyphs() { return atlas_.Drop(); }
    // Low memory: the sprite atlas goes (pictures are placed again as drawn); returns how many it held.
    std::size_t DropSpriteAtlas() { return sprites_.Drop(); }

private:
    void RenewIfContextLost();
    GlShader* Shader(const std::string& name);
    // The shader of plain-coloured quads, or null when it does not build.
    GlShader* PlainShader();
    // The programs of sprites, UI and text quads.
    QuadShaders QuadPrograms();
    GLuint TextureOf(const std::shared_ptr<Texture2D>& texture);
    void BindMaterial(GlShader* shader, const Material& material, float time);
    // The active mesh renderers in drawing order: a backdrop first, then by sorting order.
    std::vector<MeshRenderer*> SortedMeshes();
    // Brings the meshes' vertices and their materials' textures up to date in GL.
    void UploadMeshes(const std::vector<MeshRenderer*>& renderers);
    // Whether `r` is a backdrop that will paint every pixel of the screen.
    bool CoversScreen(const Matrix4x4& viewProjection, MeshRenderer& r);
    void DrawMeshes(const std::vector<MeshRenderer*>& renderers, const Matrix4x4& viewProjection, float time,
                    int width, int height);
    // The fully opaque UI rectangles of this frame that are large enough to
    // take rows off a mesh (engine/sdl/UICover.h).
    std::vector<Rect> OpaqueUI(int width, int height);
    void DrawSprites(const Matrix4x4& viewProjection);
    void DrawUI(int width, int height);
    // Adds a label's glyph quads, in `color`, to the canvas's runs.
    void DrawText(Text* text, Color color);

    unsigned generation_;  // the GL context shaders_ and batch_ belong to
    std::map<std::string, std::unique_ptr<GlShader>> shaders_;
    std::shared_ptr<Texture2D> white_;
    QuadBatch batch_;
    UIRuns runs_;
    GlyphAtlas atlas_;
    SpriteAtlas sprites_;
    AdPainter ads_{batch_, atlas_};
    RasteriserHandOff handOff_;
    GlErrorCheck errors_;
    // What the UI being drawn can reach: the scissor box, or the screen.
    Rect visible_;
    // This frame's opaque UI rectangles, over the meshes being drawn.
    std::vector<Rect> cover_;
    // Whether the last UI drawn had an opaque quad large enough to be one.
    bool largeOpaqueUI_ = false;
    std::uint64_t textRebuilds_ = 0;
    int meshDraws_ = 0;
    double glSeconds_ = 0;
};

#pragma once
// Small pictures of sprites and UI images copied side by side into one
// texture, so that quads of different pictures go out in one draw call: on
// a software rasteriser each change of texture between two draws cost more
// than drawing a button. Each picture sits in a box with a one-texel frame
// copied from its edges, so bilinear fetches at its edges read what
// clamping its own texture would have read.
//
// A picture is placed the first time it is drawn. Nothing is moved out one
// at a time: when the atlas runs full, the pictures that find no room are
// drawn from their own textures, and at the start of a later frame the
// atlas empties and fills again with what is drawn then. A picture whose
// pixels change after it was placed is drawn from its own texture from then
// on, so the atlas is not uploaded again every frame it changes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/sdl/AtlasShelves.h"
#include "engine/sdl/Gl.h"
#include "platform/math.h"

class Texture2D;

// Where a picture sits in the atlas, kept with the picture's GL copy.
struct AtlasSlot {
    std::uint64_t epoch = 0;  // the filling of the atlas it was placed in; 0: none
    AtlasBox box;             // the picture's texels, inside the frame
    std::uint64_t version = 0;
    bool changes = false;  // its pixels changed after it was placed
};

// Texture coordinates `uv` of a picture, moved into its box in an atlas of `size` texels.
Rect AtlasUV(const AtlasBox& box, int size, Rect uv);
// Whether a quad with these coordinates reads only inside its picture:
// past the edges a clamped texture repeats its edge texels, an atlas its neighbours.
bool WithinPicture(Rect uv);
// Whether a picture may go into an atlas: colour with alpha, filtered,
// clamped, without mipmaps and no larger than `maxSide` either way.
bool AtlasMayHold(const Texture2D& picture, int maxSide);
// The texels of `picture` with the one-texel frame around them, rows from
// the bottom, four bytes a texel: what goes into its box and the frame.
std::vector<std::uint8_t> Framed(const Texture2D& picture);

class SpriteAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr int kMaxSide = 512;
    // Frames after a filling before the atlas may empty again: pictures
    // that never fit together cost one fresh upload a second, not one a frame.
    static constexpr int kFramesBetweenFillings = 60;

    struct Spot {
        GLuint texture = 0;
        Rect uv;
    };
    SpriteAtlas();
    ~SpriteAtlas();
    // Where a quad of `picture` with coordinates `uv` reads in the atlas;
    // false when it is to be drawn from the picture's own texture.
    bool Find(Texture2D& picture, Rect uv, Spot& spot);
    // At the start of a frame: empties an atlas that ran full (when it may)
    // or whose GL context was lost.
    void BeginFrame();
    // Low memory: the atlas's texture goes; it comes back as pictures are
    // drawn. Returns how many pictures it held.
    std::size_t Drop();
    // Pictures placed since the atlas was made, over every filling.
    std::uint64_t placements() const { return placements_; }
    std::uint64_t fillings() const { return fillings_; }

private:
    void Empty();
    // Empties the atlas when its GL context was lost; says whether it was.
    bool RenewIfContextLost();
    // The texture, made first when there is none in this GL context. Only
    // the GL copy is kept: the pictures keep their own pixels.
    GLuint Texture();
    void Release();
    GLuint texture_ = 0;
    unsigned textureGeneration_ = 0;
    AtlasShelves shelves_{kSize};
    std::uint64_t epoch_;
    unsigned generation_;
    bool full_ = false;
    int framesSinceFilling_ = 0;
    std::uint64_t placements_ = 0, fillings_ = 1;
    std::size_t held_ = 0;  // pictures in this filling
};

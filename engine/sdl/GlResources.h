#pragma once
// GPU copies of textures and meshes. Each lives in the `gpu` slot of its
// asset and is refreshed before a draw when the asset's data changed: the
// whole texture after Apply(), only the changed vertex range of a mesh. A
// copy made in a lost GL context is made again in full from the asset.

#include "engine/sdl/Gl.h"
#include "engine/sdl/TextureTraits.h"
#include "platform/math.h"

class Mesh;
class Texture2D;
struct AtlasSlot;

struct GlMeshBuffers {
    GLuint positions = 0, normals = 0, uvs = 0, indices = 0;
    int vertexCount = 0;
    // The indices sent and their type: GL_UNSIGNED_SHORT where they fit,
    // else GL_UNSIGNED_INT. None are sent (0) for a mesh whose indices need
    // 32 bits where the context has no 32-bit indices: it is not drawn.
    int indexCount = 0;
    GLenum indexType = GL_UNSIGNED_SHORT;
    bool refused = false;  // said once that the mesh cannot be drawn
    bool hasNormals = false;
    bool hasUV = false;
    // A box around every vertex sent, in the mesh's own space: made anew
    // with a full upload, grown by a partial one (never shrunk).
    Vector3 lowest{}, highest{};
    unsigned generation = 0;  // the GL context the buffers belong to
    ~GlMeshBuffers();
};

namespace GlResources {
// The GL texture of `texture`, uploaded first if its pixels changed.
GLuint Texture(Texture2D& texture);
// What its pixels allow (opaque, one colour), worked out again only when
// they change.
const TextureTraits& Traits(Texture2D& texture);
// Where `texture` sits in a sprite atlas (engine/sdl/SpriteAtlas.h), if it does.
AtlasSlot& AtlasSlotOf(Texture2D& texture);
// Whether the part of `texture` a quad with these coordinates reads is one
// colour (then `texel` is it), remembered per texture and rectangle.
bool UniformRegion(Texture2D& texture, Rect uv, Color& texel);
// Whether that part is fully opaque, remembered the same way.
bool OpaqueRegion(Texture2D& texture, Rect uv);
// The buffers of `mesh`, updated first if it changed. Its indices go as
// 16-bit ones where they fit (engine/sdl/MeshIndices.h).
GlMeshBuffers* MeshBuffers(Mesh& mesh);
}  // namespace GlResources

/*
 * Keeps GL copies of textures and meshes in step with their CPU-side objects, uploading only when
 * a version number or dirty mark shows a change. Each copy hangs off the object's `gpu` pointer
 * and remembers the context generation it was made in, so a copy from a lost context is replaced
 * whole on the next request. Questions about pixels pass through Texture() first, which guarantees
 * a current GlTexture to cache the answers in. Everything here needs the GL context current.
 */
#include "engine/sdl/GlResources.h"

#include "engine/sdl/GlCapabilities.h"
#include "engine/sdl/GlContext.h"
#include "engine/sdl/MeshIndices.h"
#include "engine/sdl/SpriteAtlas.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/render.h"
#include "platform/texture.h"

namespace {

// The object behind Texture2D::gpu: the GL name, the shape of the storage it was given, and what
// was learned from the pixels.
struct GlTexture {
    GLuint id = 0;
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    unsigned generation = GlContext::Generation();
    TextureTraits traits;
    // Means nothing until hasTraits is set: its starting 0 could otherwise pass for a real
    // version.
    std::uint64_t traitsVersion = 0;
    bool hasTraits = false;
    // Rectangles asked about (a sliced picture's nine), for this version.
    struct Region {
        Rect uv;
        bool uniform;
        Color texel;
        bool opaque;
    };
    std::vector<Region> regions;
    AtlasSlot atlas;
    ~GlTexture() {
        // After a context change the same number may name another texture, so only a name from the
        // current context is deleted.
        if (id && generation == GlContext::Generation()) glDeleteTextures(1, &id);
    }
};

// The result serves as both internal format and pixel format in glTexImage2D, which OpenGL ES 2
// requires to be equal.
GLenum GlFormat(TextureFormat f) {
    switch (f) {
        case TextureFormat::Alpha8: return GL_ALPHA;
        case TextureFormat::RGB24: return GL_RGB;
        case TextureFormat::RGBA32: return GL_RGBA;
    }
    return GL_RGBA;
}

// Grows the box [lowest, highest] around vertices [first, end).
void Enclose(const std::vector<Vector3>& vertices, std::size_t first, std::size_t end, Vector3& lowest,
             Vector3& highest) {
    // The second bound stops a range that runs past the vertices; an empty range leaves the box as
    // it was.
    for (std::size_t i = first; i < end && i < vertices.size(); ++i) {
        const Vector3& v = vertices[i];
        lowest = {std::min(lowest.x, v.x), std::min(lowest.y, v.y), std::min(lowest.z, v.z)};
        highest = {std::max(highest.x, v.x), std::max(highest.y, v.y), std::max(highest.z, v.z)};
    }
}

// Replaces the buffer's whole store, so its size may change; an empty vector leaves a store of
// zero bytes.
template <class T>
void Upload(GLuint buffer, const std::vector<T>& data) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_DYNAMIC_DRAW);
}

// Sends the indices of `mesh` into the index buffer of `gl` at the width
// they need; returns the bytes sent.
std::size_t UploadIndices(GlMeshBuffers& gl, const Mesh& mesh) {
    const std::vector<std::uint32_t>& indices = mesh.indicesView();
    const IntIndices context = GlCapabilities::IntIndicesOfContext();
    const std::uint32_t highest = MeshIndices::Highest(indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.indices);
    // The width decides both the bytes sent and the indexType recorded for drawing: 36 indices
    // take 72 bytes at 16 bits and 144 at 32.
    switch (MeshIndices::WidthFor(highest, context)) {
        case IndexWidth::Bits16: {
            const std::vector<std::uint16_t> narrow = MeshIndices::Narrow(indices);
            const std::size_t bytes = narrow.size() * sizeof(std::uint16_t);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), narrow.data(), GL_STATIC_DRAW);
            gl.indexType = GL_UNSIGNED_SHORT;
            gl.indexCount = static_cast<int>(indices.size());
            return bytes;
        }
        case IndexWidth::Bits32: {
            const std::size_t bytes = indices.size() * sizeof(std::uint32_t);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), indices.data(), GL_STATIC_DRAW);
            gl.indexType = GL_UNSIGNED_INT;
            gl.indexCount = static_cast<int>(indices.size());
            return bytes;
        }
        case IndexWidth::Unsupported: break;
    }
    // Emptying the store and the count keeps indices of an earlier upload from outliving the mesh
    // they described.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
    gl.indexCount = 0;
    // Logged once for each GlMeshBuffers, so a mesh that is uploaded again and again does not fill
    // the log.
    if (!gl.refused)
        Debug::LogError("Mesh " + (mesh.name.empty() ? std::string("(unnamed)") : mesh.name) + " has vertex index " +
                        std::to_string(highest) +
                        ", beyond 16-bit indices, and this OpenGL ES has no 32-bit ones (no GL_OES_element_index_uint); "
                        "it is not drawn");
    gl.refused = true;
    return 0;
}

}  // namespace

GlMeshBuffers::~GlMeshBuffers() {
    if (generation != GlContext::Generation()) return;
    GLuint all[4] = {positions, normals, uvs, indices};
    glDeleteBuffers(4, all);
}

namespace GlResources {

// Returns the GL name, uploading first if the copy is stale. An upload leaves the texture bound
// and the quick return binds nothing, so callers can't rely on the binding.
GLuint Texture(Texture2D& texture) {
    // The common case, a copy that is current, without touching the shared pointer's count.
    if (auto* current = static_cast<GlTexture*>(texture.gpu.get());
        current && current->generation == GlContext::Generation() && texture.gpuVersion == texture.version())
        return current->id;
    auto gl = std::static_pointer_cast<GlTexture>(texture.gpu);
    bool fresh = !gl || gl->generation != GlContext::Generation();
    if (fresh) {
        gl = std::make_shared<GlTexture>();
        glGenTextures(1, &gl->id);
        // This may release a copy from an older context; its destructor sees the generation differ
        // and deletes nothing.
        texture.gpu = gl;
    }
    if (!fresh && texture.gpuVersion == texture.version()) return gl->id;
    glBindTexture(GL_TEXTURE_2D, gl->id);
    // Rows are packed without padding. An RGB24 row 5 pixels wide is 15 bytes, which GL's default
    // alignment of 4 would read as 16, skewing the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum format = GlFormat(texture.format());
    const auto& pixels = texture.GetRawTextureData();
    // Needs a height of at least 1. A 64 by 32 RGBA32 texture has 8192 bytes, so 256 a row.
    const std::size_t rowBytes = pixels.size() / static_cast<std::size_t>(texture.height());
    std::size_t uploaded = pixels.size();
    // glTexSubImage2D can't resize or reformat, so a new name or a changed shape needs storage
    // allocated afresh.
    if (fresh || gl->width != texture.width() || gl->height != texture.height() || gl->format != texture.format()) {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), texture.width(), texture.height(), 0, format,
                     GL_UNSIGNED_BYTE, pixels.data());
        gl->width = texture.width();
        gl->height = texture.height();
        gl->format = texture.format();
    } else {
        // Only the rows changed since the last upload (a glyph's strip of the atlas).
        const int first = std::clamp(texture.dirtyRowFirst(), 0, texture.height());
        // Dirty rows 10 to 14 give first 10 and 4 rows; an end at or before the start gives 0.
        const int rows = std::max(0, texture.dirtyRowEnd() - first);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, texture.width(), rows, format, GL_UNSIGNED_BYTE,
                        pixels.data() + rowBytes * static_cast<std::size_t>(first));
        uploaded = rowBytes * static_cast<std::size_t>(rows);
    }
    bool mips = texture.mipChain() == MipChain::Full;
    // The smaller levels derive from the full-size one, so even a partial upload has to rebuild
    // them.
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    GLint mag = texture.filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // A mipmap filter on a texture without its levels would make it incomplete, and it would
    // sample as black.
    GLint min = mips ? (texture.filterMode == FilterMode::Point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR)
                     : mag;
    GLint wrap = texture.wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    texture.MarkUploaded();
    RenderStats& stats = GetRenderStats();
    ++stats.textureUploads;
    stats.textureBytesUploaded += uploaded;
    return gl->id;
}

// The slot lives inside the GlTexture, so the reference lasts only until texture.gpu is replaced,
// as after a context change.
AtlasSlot& AtlasSlotOf(Texture2D& texture) {
    Texture(texture);
    return static_cast<GlTexture*>(texture.gpu.get())->atlas;
}

const TextureTraits& Traits(Texture2D& texture) {
    Texture(texture);
    // No copy of the shared pointer: every image of the UI asks every frame.
    auto* gl = static_cast<GlTexture*>(texture.gpu.get());
    if (!gl->hasTraits || gl->traitsVersion != texture.version()) {
        gl->traits = AnalyseTexture(texture);
        gl->traitsVersion = texture.version();
        gl->hasTraits = true;
        // These answers came from the old pixels; clearing them also makes room under the limit in
        // RegionOf.
        gl->regions.clear();
    }
    return gl->traits;
}

namespace {

// What the pixels a quad with these coordinates reads allow, looked at once
// per texture version and rectangle; null past the cache's size.
const GlTexture::Region* RegionOf(Texture2D& texture, Rect uv) {
    // A bar filling up asks about a new rectangle every frame: past this many
    // the answer is no rather than a fresh look at the pixels.
    constexpr std::size_t kMaxRegions = 32;
    // Has to come before the lookup: it makes `gpu` current and drops rectangles of an older
    // version.
    Traits(texture);
    auto* gl = static_cast<GlTexture*>(texture.gpu.get());
    for (const GlTexture::Region& r : gl->regions)
        if (r.uv == uv) return &r;
    if (gl->regions.size() >= kMaxRegions) return nullptr;
    GlTexture::Region region{uv, false, {}, false};
    region.uniform = RegionIsUniform(texture, uv, region.texel);
    region.opaque = RegionIsOpaque(texture, uv);
    gl->regions.push_back(region);
    // Points into the vector, so it holds only until the next rectangle is added or the list is
    // cleared; callers read it at once.
    return &gl->regions.back();
}

}  // namespace

// A texture of one colour answers for any rectangle without using up a cache entry. `texel` means
// something only when the result is true.
bool UniformRegion(Texture2D& texture, Rect uv, Color& texel) {
    const TextureTraits& traits = Traits(texture);
    if (traits.uniform) {
        texel = traits.texel;
        return true;
    }
    const GlTexture::Region* region = RegionOf(texture, uv);
    if (!region) return false;
    texel = region->texel;
    return region->uniform;
}

// False can also mean that the cache was full and the pixels were not looked at.
bool OpaqueRegion(Texture2D& texture, Rect uv) {
    if (Traits(texture).opaque) return true;
    const GlTexture::Region* region = RegionOf(texture, uv);
    return region && region->opaque;
}

// Returns the mesh's buffers, brought up to date. The mesh owns them through `gpu`, so the pointer
// must not be kept across a context change.
GlMeshBuffers* MeshBuffers(Mesh& mesh) {
    auto gl = std::static_pointer_cast<GlMeshBuffers>(mesh.gpu);
    if (gl && gl->generation != GlContext::Generation()) gl = nullptr;
    // A changed vertex count forces a full upload because glBufferSubData can't grow the store.
    bool full = !gl || mesh.structureDirty() || gl->vertexCount != mesh.vertexCount();
    RenderStats& stats = GetRenderStats();
    if (!gl) {
        gl = std::make_shared<GlMeshBuffers>();
        gl->generation = GlContext::Generation();
        GLuint ids[4];
        glGenBuffers(4, ids);
        gl->positions = ids[0];
        gl->normals = ids[1];
        gl->uvs = ids[2];
        gl->indices = ids[3];
        mesh.gpu = gl;
    }
    if (full) {
        Upload(gl->positions, mesh.verticesView());
        Upload(gl->normals, mesh.normalsView());
        Upload(gl->uvs, mesh.uvView());
        const std::size_t indexBytes = UploadIndices(*gl, mesh);
        gl->vertexCount = mesh.vertexCount();
        // An array counts only with one entry per vertex: 24 vertices with no normals give false.
        gl->hasNormals = mesh.normalsView().size() == mesh.verticesView().size();
        gl->hasUV = mesh.uvView().size() == mesh.verticesView().size();
        // Restarting from the first vertex lets the box shrink on a full upload; without it the
        // old extent would linger.
        if (!mesh.verticesView().empty()) gl->lowest = gl->highest = mesh.verticesView().front();
        Enclose(mesh.verticesView(), 0, mesh.verticesView().size(), gl->lowest, gl->highest);
        ++stats.meshUploads;
        stats.meshBytesUploaded += mesh.verticesView().size() * sizeof(Vector3) +
                                   mesh.normalsView().size() * sizeof(Vector3) +
                                   mesh.uvView().size() * sizeof(Vector2) + indexBytes;
    } else if (VertexRange range = mesh.dirtyVertices(); !range.empty()) {
        // Only the changed positions go over.
        glBindBuffer(GL_ARRAY_BUFFER, gl->positions);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(range.first * sizeof(Vector3)),
                        static_cast<GLsizeiptr>(range.count * sizeof(Vector3)),
                        mesh.verticesView().data() + range.first);
        // A partial upload can only widen the box: if the vertex at x = 5 moves to 2, highest.x
        // stays 5 until the next full upload.
        Enclose(mesh.verticesView(), static_cast<std::size_t>(range.first),
                static_cast<std::size_t>(range.first + range.count), gl->lowest, gl->highest);
        ++stats.meshUploads;
        stats.meshBytesUploaded += static_cast<std::uint64_t>(range.count) * sizeof(Vector3);
    }
    // Comes last because both the choice of upload and the range sent are read from the dirty
    // marks.
    mesh.ClearDirty();
    return gl.get();
}

}  // namespace GlResources

/*
 * Holds mesh data together with a record of what changed since the last ClearDirty: one half-open
 * vertex span, and a flag for changes of vertex count, normals, UVs or indices. The vertex setters
 * widen the span through MarkVertices, and dirtyVertices reports it as a first index and a count.
 * Further down are the per-filter mesh copy, material lookups that fall back to defaults, and
 * renderers that register with the current World.
 */
#include <algorithm>

#include "engine/core/World.h"
#include "platform/render.h"

void Mesh::MarkVertices(int first, int endExclusive) {
    if (endExclusive <= first) return;
    // An empty span means nothing is marked yet, so the new range replaces it; merging would drag
    // in index 0. Later marks keep one covering span: [2, 4) and then [10, 12) become [2, 12),
    // untouched vertices included.
    if (dirtyEnd_ <= dirtyFirst_) {
        dirtyFirst_ = first;
        dirtyEnd_ = endExclusive;
    } else {
        dirtyFirst_ = std::min(dirtyFirst_, first);
        dirtyEnd_ = std::max(dirtyEnd_, endExclusive);
    }
}

void Mesh::SetVertices(const std::vector<Vector3>& vertices) {
    if (vertices.size() != vertices_.size()) {
        vertices_ = vertices;
        structureDirty_ = true;
        MarkVertices(0, static_cast<int>(vertices_.size()));
        return;
    }
    // Find the changed span from both ends, so a local edit uploads a local range.
    int n = static_cast<int>(vertices.size());
    int first = 0;
    while (first < n && vertices[first] == vertices_[first]) ++first;
    if (first == n) return;
    // Vertex first is known to differ, so the backward scan stops there at the latest. If only
    // vertices 3 and 5 of 10 changed, first is 3, last is 5 and [3, 6) is marked.
    int last = n - 1;
    while (last > first && vertices[last] == vertices_[last]) --last;
    for (int i = first; i <= last; ++i) vertices_[i] = vertices[i];
    MarkVertices(first, last + 1);
}

void Mesh::SetVertices(const std::vector<Vector3>& vertices, VertexRange range) {
    if (vertices.size() != vertices_.size()) {
        SetVertices(vertices);
        return;
    }
    int first = std::clamp(range.first, 0, static_cast<int>(vertices_.size()));
    // Using first as the lower bound turns a negative count into an empty range, which
    // MarkVertices ignores. With 10 vertices, first 8 and count 5 copy vertices 8 and 9.
    // Differences outside the range are not looked for and stay uncopied.
    int end = std::clamp(range.first + range.count, first, static_cast<int>(vertices_.size()));
    for (int i = first; i < end; ++i) vertices_[i] = vertices[i];
    MarkVertices(first, end);
}

void Mesh::SetNormals(const std::vector<Vector3>& normals) {
    normals_ = normals;
    structureDirty_ = true;
}

void Mesh::SetUV(const std::vector<Vector2>& uv) {
    uv_ = uv;
    structureDirty_ = true;
}

void Mesh::SetTriangles(const std::vector<std::uint32_t>& indices) {
    indices_ = indices;
    structureDirty_ = true;
}

void Mesh::UploadMeshData(KeepReadable keep) {
    ++uploadRequests_;
    readable_ = keep == KeepReadable::Yes;
}

VertexRange Mesh::dirtyVertices() const { return {dirtyFirst_, std::max(0, dirtyEnd_ - dirtyFirst_)}; }

void Mesh::ClearDirty() {
    dirtyFirst_ = dirtyEnd_ = 0;
    structureDirty_ = false;
}

std::unique_ptr<Mesh> Mesh::Clone() const {
    auto copy = std::make_unique<Mesh>(*this);
    // The copy gives up the source's gpu and is marked dirty as a whole, so nothing counts as
    // uploaded for it yet.
    copy->gpu.reset();
    copy->structureDirty_ = true;
    copy->MarkVertices(0, static_cast<int>(vertices_.size()));
    return copy;
}

Mesh* MeshFilter::mesh() {
    // The copy is made on the first call and returned from then on, so edits through it leave
    // sharedMesh alone. Once it exists, assigning another sharedMesh does not change what this
    // returns.
    if (!instance_ && sharedMesh) {
        instance_ = std::shared_ptr<Mesh>(sharedMesh->Clone());
        instance_->name = sharedMesh->name + " (Instance)";
    }
    return instance_.get();
}

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

RenderStats& GetRenderStats() {
    static RenderStats stats;
    return stats;
}

// ---------------------------------------------------------------- renderers

Renderer::Renderer() {
    if (World* world = World::CurrentOrNull()) world->AddRenderer(this);
}

Renderer::~Renderer() {
    if (World* world = World::CurrentOrNull()) world->RemoveRenderer(this);
}

/*
 * Hooks two systems into the World's frame, one feeding the input script and one tallying dirty
 * textures and meshes into the shared render stats. The destructor removes both because they
 * capture this object, so the World must outlive it.
 */
#include "engine/headless/HeadlessBackend.h"

#include <algorithm>
#include <set>

#include "engine/core/World.h"
#include "platform/render.h"

HeadlessBackend::HeadlessBackend(World& world) : world_(world), ads_(world, AdClock::FrameTime) {
    inputToken_ = world_.AddSystem(World::Phase::Input, [this] { script_.Feed(world_); });
    drawToken_ = world_.AddSystem(World::Phase::Draw, [this] { ConsumeUploads(); });
}

HeadlessBackend::~HeadlessBackend() {
    world_.RemoveSystem(inputToken_);
    world_.RemoveSystem(drawToken_);
}

void HeadlessBackend::ConsumeUploads() {
    RenderStats& stats = GetRenderStats();
    std::set<Texture2D*> seen;
    auto takeTexture = [&](const std::shared_ptr<Texture2D>& texture) {
        // Several renderers may share a texture, so each is looked at once per call.
        if (!texture || !seen.insert(texture.get()).second) return;
        if (texture->gpuVersion == texture->version()) return;
        const std::size_t rowBytes = texture->GetRawTextureData().size() / static_cast<std::size_t>(texture->height());
        // With 1024 bytes over 16 rows, dirty rows 4 to 10 count as 6 * 64 = 384 bytes. An
        // inverted span counts as zero rows.
        const int rows = std::max(0, texture->dirtyRowEnd() - texture->dirtyRowFirst());
        texture->MarkUploaded();
        ++stats.textureUploads;
        stats.textureBytesUploaded += rowBytes * static_cast<std::size_t>(rows);
    };
    for (Renderer* renderer : world_.renderers()) {
        // Skipped renderers keep their changes pending until they are active again.
        if (!renderer->IsLive() || !renderer->isActiveAndEnabled()) continue;
        if (Material* m = renderer->material())
            for (const auto& [name, texture] : m->textures()) takeTexture(texture);
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer); sprite && sprite->sprite)
            takeTexture(sprite->sprite->texture());
        if (!dynamic_cast<MeshRenderer*>(renderer)) continue;
        auto* filter = renderer->GetComponent<MeshFilter>();
        Mesh* mesh = filter ? filter->mesh() : nullptr;
        if (!mesh) continue;
        VertexRange range = mesh->dirtyVertices();
        // A structural change counts the whole mesh, with two Vector3 per vertex; otherwise only
        // the dirty vertex range counts, at one Vector3 each.
        if (mesh->structureDirty()) {
            ++stats.meshUploads;
            stats.meshBytesUploaded += mesh->verticesView().size() * sizeof(Vector3) * 2 +
                                       mesh->uvView().size() * sizeof(Vector2) +
                                       mesh->indicesView().size() * sizeof(std::uint32_t);
        } else if (!range.empty()) {
            ++stats.meshUploads;
            stats.meshBytesUploaded += static_cast<std::uint64_t>(range.count) * sizeof(Vector3);
        }
        // Clearing here also keeps a mesh shared by several renderers from being counted again.
        mesh->ClearDirty();
    }
}

#pragma once
// 3D drawing: meshes, materials with named properties, renderers and the
// orthographic main camera. Components here only describe what to draw; the
// window backend draws them (world meshes, then sprites, then UI), the
// headless backend consumes uploads and counts them.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/scene.h"
#include "platform/texture.h"

// Whether an upload keeps the CPU copy readable.
enum class KeepReadable { Yes, No };

// A range of vertex indices [first, first + count).
struct VertexRange {
    int first = 0;
    int count = 0;
    bool empty() const { return count <= 0; }
};

class Mesh {
public:
    std::string name;

    // Copies of the arrays, as the game's algorithms take them.
    std::vector<Vector3> vertices() const { return vertices_; }
    std::vector<Vector3> normals() const { return normals_; }
    std::vector<Vector2> uv() const { return uv_; }
    std::vector<std::uint32_t> triangles() const { return indices_; }
    // Read-only views without a copy.
    const std::vector<Vector3>& verticesView() const { return vertices_; }
    const std::vector<Vector3>& normalsView() const { return normals_; }
    const std::vector<Vector2>& uvView() const { return uv_; }
    const std::vector<std::uint32_t>& indicesView() const { return indices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Replaces the vertex positions. Only the vertices that differ from the
    // current ones are marked for upload.
    void SetVertices(const std::vector<Vector3>& vertices);
    // Replaces the positions of `range` from the same indices of `vertices`
    // (a full-size array); the caller vouches that nothing else changed.
    void SetVertices(const std::vector<Vector3>& vertices, VertexRange range);
    void SetNormals(const std::vector<Vector3>& normals);
    void SetUV(const std::vector<Vector2>& uv);
    void SetTriangles(const std::vector<std::uint32_t>& indices);

    // Hands the changes to the GPU now (the window backend uploads before the next draw).
    void UploadMeshData(KeepReadable keep = KeepReadable::Yes);
    bool isReadable() const { return readable_; }

    // Backend side: the vertex range changed since the last upload, and whether
    // anything else (normals, uvs, indices, vertex count) changed.
    VertexRange dirtyVertices() const;
    bool structureDirty() const { return structureDirty_; }
    void ClearDirty();
    std::uint64_t uploadRequests() const { return uploadRequests_; }

    std::unique_ptr<Mesh> Clone() const;

    std::shared_ptr<void> gpu;

private:
    void MarkVertices(int first, int endExclusive);
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector2> uv_;
    std::vector<std::uint32_t> indices_;
    int dirtyFirst_ = 0;
    int dirtyEnd_ = 0;
    bool structureDirty_ = true;
    bool readable_ = true;
    std::uint64_t uploadRequests_ = 0;
};

// A material: a shader (by name, from assets/shaders) and named properties
// that the shader reads as uniforms of the same names.
class Material {
public:
    explicit Material(std::string shaderName = "unlit") : shader(std::move(shaderName)) {}
    std::string shader;
    std::string name;

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const;
    bool HasFloat(const std::string& property) const { return floats_.count(property) > 0; }
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    Color GetColor(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
        textures_[property] = std::move(texture);
    }
    std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetMainColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> t) { SetTexture("_MainTex", std::move(t)); }

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, std::shared_ptr<Texture2D>>& textures() const { return textures_; }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
};

// Holds the mesh an object draws. mesh() gives the object its own copy of
// the shared mesh on first use, so changes never reach the shared asset.
class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
    Mesh* mesh();
    std::string TypeName() const override { return "MeshFilter"; }

private:
    std::shared_ptr<Mesh> instance_;
};

class Renderer : public Component {
public:
    // Every renderer is listed with the engine while it exists, so drawing
    // never has to search the scene.
    Renderer();
    ~Renderer() override;
    // The renderer's own material.
    Material* material() const { return material_.get(); }
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // Within one draw layer, lower orders draw first.
    int sortingOrder = 0;

private:
    std::shared_ptr<Material> material_ = std::make_shared<Material>();
};

// Draws the MeshFilter's mesh of the same object with its material.
class MeshRenderer : public Renderer {
public:
    std::string TypeName() const override { return "MeshRenderer"; }
};

// Draws a sprite as a quad in the world, tinted by its colour, after all meshes.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    std::string TypeName() const override { return "SpriteRenderer"; }
};

// The camera that draws the world. Orthographic: orthographicSize is half
// the view height in world units; the width follows the screen's aspect.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};

    // The first active, enabled camera tagged "MainCamera", or else the first
    // active, enabled camera.
    static Camera* main();

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Matrix4x4 viewMatrix() const;
    Matrix4x4 projectionMatrix() const;
    std::string TypeName() const override { return "Camera"; }
};

// Upload figures for tests and benchmarks, summed over the run.
struct RenderStats {
    std::uint64_t meshUploads = 0;
    std::uint64_t meshBytesUploaded = 0;
    std::uint64_t textureUploads = 0;
    std::uint64_t textureBytesUploaded = 0;
};
RenderStats& GetRenderStats();

#include "scenes/LatheArt.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render.h"
#include "platform/texture.h"
#include "scenes/QuadMesh.h"

namespace {

// The machine pictures are drawn at one density: this many world units per pixel.
constexpr float kUnitsPerPixel = 0.0095f;

// A sprite whose picture point `anchorPx` (pixels from the top-left) lands on `world`.
SpriteRenderer* Place(const char* name, const char* path, Vector2 anchorPx, Vector3 world, int order) {
    auto sprite = Resources::LoadSprite(path);
    GameObject* go = GameObject::Create(name);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = order;
    Vector2 px{sprite->rect().width, sprite->rect().height};
    const float scale = kUnitsPerPixel * sprite->pixelsPerUnit();
    go->transform()->SetLocalScale({scale, scale, 1.0f});
    // The sprite's pivot is its centre; offset so the anchor point sits on `world`.
    Vector3 offset{(anchorPx.x - px.x * 0.5f) * kUnitsPerPixel, (px.y * 0.5f - anchorPx.y) * kUnitsPerPixel, 0.0f};
    go->transform()->SetPosition({world.x - offset.x, world.y - offset.y, world.z});
    return renderer;
}

// A sprite stretched to `size` world units, centred on `centre`.
void Stretch(const char* name, const char* path, Vector3 centre, Vector2 size, int order) {
    auto sprite = Resources::LoadSprite(path);
    GameObject* go = GameObject::Create(name);
    auto* renderer = go->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = order;
    Vector2 natural = sprite->size();
    go->transform()->SetPosition(centre);
    go->transform()->SetLocalScale({size.x / natural.x, size.y / natural.y, 1.0f});
}

// The backdrop's mesh: a unit quad cut into three bands at these heights
// (uv.y 0.33 and 0.67), so that the middle band alone spans the screen.
std::shared_ptr<Mesh> BackdropMesh() {
    constexpr float kRows[4] = {-0.5f, -0.17f, 0.17f, 0.5f};
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    for (int row = 0; row < 4; ++row)
        for (float x : {-0.5f, 0.5f}) {
            vertices.push_back({x, kRows[row], 0.0f});
            normals.push_back({0, 0, -1});
            uvs.push_back({x + 0.5f, kRows[row] + 0.5f});
        }
    // Each band: two triangles, clockwise as the camera sees them.
    for (std::uint32_t band = 0; band < 3; ++band) {
        const std::uint32_t a = band * 2, b = a + 1, c = a + 2, d = a + 3;
        indices.insert(indices.end(), {a, c, b, b, c, d});
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Backdrop";
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUV(uvs);
    mesh->SetTriangles(indices);
    return mesh;
}

// The backdrop is a mesh far behind the log, since sprites draw over the world.
// Its dark-to-warm ramp is worked out at the vertices of its rows rather than
// read from a picture or worked out per pixel: on a software rasteriser every
// step a pixel takes costs the frame a good share of its time. At 9:16 and
// wider the screen shows only the middle band (the view's half-height, 6.5,
// against the band's 6.8), where the eased ramp and a straight line between
// its ends part by a quarter of a colour level at most. Taller phones see the
// view grow (7.92 at 540x1170) into the outer bands, whose rows carry on the
// same ramp with no step in colour at the band's edge.
void Backdrop() {
    GameObject* go = GameObject::Create("Backdrop");
    go->transform()->SetPosition({0.0f, 0.0f, 20.0f});
    go->transform()->SetLocalScale({40.0f, 40.0f, 1.0f});
    go->AddComponent<MeshFilter>()->sharedMesh = BackdropMesh();
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("gradient");
    material->name = "Backdrop";
    material->SetMainColor({46.0f / 255.0f, 32.0f / 255.0f, 24.0f / 255.0f, 1.0f});
    material->SetColor("_BottomColor", {122.0f / 255.0f, 88.0f / 255.0f, 60.0f / 255.0f, 1.0f});
    material->SetFloat("_Backdrop", 1.0f);
    renderer->SetMaterial(material);
    renderer->sortingOrder = -10;
}

}  // namespace

void BuildLatheArt(const LatheFrame& f) {
    Backdrop();
    const float left = -f.halfLength, right = f.halfLength;
    const float floor = f.axisY - f.radius - 0.9f;
    // Headstock: its spindle nose (picture point 250, 144) holds the log's left end.
    Place("Headstock", "sprites/lathe/headstock.png", {246.0f, 144.0f}, {left, f.axisY, 0.0f}, 2);
    // Tailstock: its live centre's tip (picture point 4, 75) holds the right end.
    Place("Tailstock", "sprites/lathe/tailstock.png", {8.0f, 75.0f}, {right, f.axisY, 0.0f}, 2);
    Stretch("Bed", "sprites/lathe/bed.png", {0.0f, floor, 0.0f}, {9.0f, 0.55f}, 1);
    Stretch("ToolRest", "sprites/lathe/tool_rest.png", {0.0f, f.axisY - f.radius - 0.3f, 0.0f},
            {2.0f * f.halfLength + 0.4f, 0.16f}, 3);
}

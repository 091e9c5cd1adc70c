/*
 * Builds two synthetic scenes whose contents change in known ways, to load the renderer's mesh,
 * label and sprite paths. One holds the camera and a cylinder, the other adds labels and sprites
 * to them. The builders run when a scene is loaded and attach components, which then do the
 * per-frame work from game time, so equal time steps give equal motion. The count of label changes
 * is shared by the whole process and carries on across loads, so a measurement needs the
 * difference between two readings.
 */
#include "bench/window/WindowScenes.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/texture.h"
#include "platform/ui.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kLength = 4.6f, kRadius = 1.0f;
std::uint64_t labelChanges = 0;

std::shared_ptr<Mesh> Cylinder() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "BenchCylinder";
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> idx;
    for (int i = 0; i < kRings; ++i)
        for (int j = 0; j < kSegments; ++j) {
            float a = 2 * kPi * static_cast<float>(j) / kSegments;
            // Rings run from -2.3 to 2.3 along x, both ends included, hence the division by kRings
            // - 1. The angle divides by kSegments instead, because the last segment joins back to
            // the first.
            float x = -kLength / 2 + kLength * static_cast<float>(i) / (kRings - 1);
            v.push_back({x, kRadius * std::cos(a), kRadius * std::sin(a)});
            n.push_back({0, std::cos(a), std::sin(a)});
            uv.push_back({static_cast<float>(i) / (kRings - 1), static_cast<float>(j) / kSegments});
        }
    // The remainder closes the tube: segment kSegments is segment 0 of the same ring, so no seam
    // vertices are stored.
    auto at = [](int r, int s) { return static_cast<std::uint32_t>(r * kSegments + (s % kSegments)); };
    // Each cell between two rings becomes two triangles that share the diagonal from (i, j) to (i
    // + 1, j + 1). The last ring starts no cells, as there is none after it.
    for (int i = 0; i + 1 < kRings; ++i)
        for (int j = 0; j < kSegments; ++j)
            idx.insert(idx.end(), {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i, j + 1)});
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetUV(uv);
    mesh->SetTriangles(idx);
    return mesh;
}

// Moves one band of rings a frame, walking along the cylinder, and hands
// only that band's vertices to the mesh.
class BandMover : public Component {
protected:
    void Start() override {
        mesh_ = GetComponent<MeshFilter>()->mesh();
        base_ = mesh_->vertices();
        // base_ keeps the round shape for good, while work_ holds what was last sent to the mesh.
        work_ = base_;
    }
    void Update() override {
        // The band starts three rings further each frame and wraps, so frame 5 starts at ring 15
        // if there are enough rings. The remainder keeps the whole band inside the mesh, and needs
        // kRings to be greater than kBandRings.
        int firstRing = static_cast<int>(frame_ * 3 % (kRings - kBandRings));
        float t = static_cast<float>(Time::GetTime());
        for (int r = firstRing; r < firstRing + kBandRings; ++r) {
            // The radius swings between 0.94 and 1.06 of its rest value, with a shift of 0.3
            // radians from ring to ring. Scaling from base_ keeps the change from building up over
            // repeated passes.
            float k = 1.0f + 0.06f * std::sin(t * 4.0f + static_cast<float>(r) * 0.3f);
            for (int s = 0; s < kSegments; ++s) {
                std::size_t i = static_cast<std::size_t>(r * kSegments + s);
                work_[i] = {base_[i].x, base_[i].y * k, base_[i].z * k};
            }
        }
        // The range is the first vertex and the number of vertices, not rings. Rings outside the
        // band keep the shape of their last visit, and the normals stay those of the round
        // cylinder.
        mesh_->SetVertices(work_, {firstRing * kSegments, kBandRings * kSegments});
        ++frame_;
    }

private:
    Mesh* mesh_ = nullptr;
    std::vector<Vector3> base_, work_;
    long long frame_ = 0;
};

// Circles a point, a little differently for each sprite.
class Orbiter : public Component {
public:
    Vector3 centre{};
    float radius = 1, speed = 1, phase = 0;

protected:
    void Update() override {
        float a = phase + speed * static_cast<float>(Time::GetTime());
        // The place is worked out from the absolute time and not from the last position, so no
        // error gathers over a long run.
        transform()->SetPosition(centre + Vector3{radius * std::cos(a), radius * std::sin(a), 0});
    }
};

// Rewrites two labels when the whole second of game time changes.
class LabelTicker : public Component {
public:
    Text* seconds = nullptr;
    Text* frames = nullptr;

protected:
    void Update() override {
        long long second = static_cast<long long>(Time::GetTime());
        // last_ starts at -1, so the first Update writes both labels even at second 0. After that,
        // frames within the same second leave the text alone and cause no rebuilds.
        if (second == last_) return;
        last_ = second;
        seconds->SetText("Time " + std::to_string(second) + " s");
        frames->SetText("Frame " + std::to_string(Time::FrameCount()));
        labelChanges += 2;
    }

private:
    long long last_ = -1;
};

void BuildCameraAndMesh() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->backgroundColor = {0.08f, 0.1f, 0.16f, 1};
    camera->transform()->SetPosition({0, 0, -10});

    GameObject* log = GameObject::Create("Cylinder");
    log->AddComponent<MeshFilter>()->sharedMesh = Cylinder();
    auto* renderer = log->AddComponent<MeshRenderer>();
    renderer->SetMaterial(std::make_shared<Material>("lit"));
    renderer->material()->SetMainColor({0.95f, 0.55f, 0.15f, 1});
    log->transform()->SetPosition({0, 1.0f, 0});
    log->transform()->SetLocalEulerAngles({0, 0, 15});
    log->AddComponent<BandMover>();
}

void BuildLabels() {
    GameObject* canvas = UI::CreateCanvas("Canvas", {1080, 1920}, 0.5f);
    auto* root = static_cast<RectTransform*>(canvas->transform());
    std::vector<Text*> labels;
    for (int i = 0; i < kLabels; ++i) {
        GameObject* go = UI::CreateUIObject("Label" + std::to_string(i), root);
        // Labels fill rows of four from the top left: label 5 is in column 1, row 1, which puts it
        // at x = 285 and y = -90.
        int column = i % 4, row = i / 4;
        static_cast<RectTransform*>(go->transform())
            ->AnchorAt({0, 1}, {20.0f + 265.0f * static_cast<float>(column), -20.0f - 70.0f * static_cast<float>(row)},
                       {255, 60});
        static_cast<RectTransform*>(go->transform())->pivot = {0, 1};
        auto* text = go->AddComponent<Text>();
        text->SetText("Label " + std::to_string(i) + " oak");
        text->fontSize = 36;
        text->alignment = TextAnchor::MiddleLeft;
        text->color = Color::White();
        labels.push_back(text);
    }
    auto* ticker = canvas->AddComponent<LabelTicker>();
    // The ticker writes through these pointers without a check, so there must be at least two
    // labels. The others keep their first text.
    ticker->seconds = labels[0];
    ticker->frames = labels[1];
}

void BuildSprites() {
    // Loaded once and shared by all the sprites, which differ in colour and motion but not in
    // texture.
    auto sprite = Resources::LoadSprite("sprites/ui/circle.png");
    for (int i = 0; i < kSprites; ++i) {
        GameObject* go = GameObject::Create("Sprite" + std::to_string(i));
        auto* renderer = go->AddComponent<SpriteRenderer>();
        renderer->sprite = sprite;
        // Runs from 0 to just under 1 over the sprites, and drives both the colour and the speed.
        float k = static_cast<float>(i) / kSprites;
        renderer->color = {0.3f + 0.7f * k, 0.9f - 0.6f * k, 0.5f, 1};
        go->transform()->SetLocalScale({0.25f, 0.25f, 1});
        auto* orbit = go->AddComponent<Orbiter>();
        // Centres form a grid of ten columns and three rows that repeats after 30 sprites. Sprite
        // 15 is in column 5, row 1, so its centre is x = -1.8 + 2.0 = 0.2 and y = -1.5 - 1.25 =
        // -2.75.
        orbit->centre = {-1.8f + 3.6f * static_cast<float>(i % 10) / 9.0f, -1.5f - 2.5f * static_cast<float>(i / 10 % 3) / 2.0f, 0};
        // The radius repeats every seven sprites, from 0.2 to 0.7, so sprites that share a centre
        // can still differ in their circles.
        orbit->radius = 0.2f + 0.5f * static_cast<float>(i % 7) / 6.0f;
        orbit->speed = 0.5f + 2.0f * k;
        orbit->phase = static_cast<float>(i) * 0.37f;
    }
}

}  // namespace

std::uint64_t LabelChanges() { return labelChanges; }

void RegisterWindowScenes() {
    SceneManager::RegisterScene("MeshOnly", [] { BuildCameraAndMesh(); });
    // The same camera and cylinder as in MeshOnly, so the difference between the two scenes'
    // figures comes from the labels and sprites.
    SceneManager::RegisterScene("Full", [] {
        BuildCameraAndMesh();
        BuildLabels();
        BuildSprites();
    });
}

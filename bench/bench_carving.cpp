// Carving costs on the game scene's authored log (256 cells, 48 segments):
//   - one chisel step lowering a typical window (a head a tenth of the log
//     long: 25 cells), done by the controller through its vertex buckets,
//     against the same step done by rewriting every vertex of the mesh;
//     each prints the bytes it uploads;
//   - CalculateEasierPercentage;
//   - the controller's start-up (goal: under 5 ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "carving/FloatIndex.h"
#include "carving/WoodCuttingController.h"
#include "engine/headless/HeadlessApp.h"
#include "platform/log.h"
#include "scenes/SampleScene.h"

namespace {

constexpr float kHeadRatio = 0.1f;
constexpr float kHeadPower = 0.5f;
constexpr float kFirstDepth = 0.05f;  // the flat head cuts every column from here on
constexpr float kLastDepth = 1.4f;
constexpr float kDepthStep = 1e-5f;   // each step goes a little deeper, so every cell of the window is lowered

struct Lathe {
    std::unique_ptr<HeadlessApp> app;
    WoodCuttingController* controller = nullptr;
    Transform* top = nullptr;
    Mesh* mesh = nullptr;
    float bottom = 0.0f;
    float middleX = 0.0f;

    // The game scene, before its first frame (nothing has started).
    void Build() {
        controller = nullptr;
        app.reset();
        app = std::make_unique<HeadlessApp>();
        SceneManager::RegisterScene("SampleScene", BuildSampleScene);
        app->Boot("SampleScene");
        controller = FindObjectOfType<WoodCuttingController>();
        top = GameObject::Create("ChiselTop")->transform();
    }
    // The game scene after its first frame, with a flat chisel in hand.
    void BuildWithChisel() {
        Build();
        app->StepFrames(1);
        controller->AssignValues(kHeadPower, kHeadRatio, Resources::LoadSprite("sprites/tools/chisel_flat_head.png"),
                                 top);
        mesh = controller->logMeshFilter->mesh();
        bottom = controller->_MinPoint->position().y;
        middleX = controller->_MinPoint->position().x + 0.5f * controller->GetLogWidth();
        app->backend().ConsumeUploads();
    }
};

// The same cut, done the plain way: copy both arrays, lower the window in a
// copy of the profile, then rewrite and send every vertex.
class FullRewriteCut {
public:
    explicit FullRewriteCut(const Lathe& lathe)
        : mesh_(lathe.mesh), wood_(lathe.controller->woodStrengths()), head_(lathe.controller->chiselStrengths()),
          powerSize_(lathe.controller->powerSize()) {
        const int n = static_cast<int>(wood_.size());
        for (const Vector3& v : mesh_->verticesView())
            cellOf_.push_back(std::clamp(TruncateToInt((v.x + 1.5f) / 3.0f * static_cast<float>(n - 1)), 0, n - 1));
    }

    void Step(float position, float strength) {
        std::vector<Vector3> vertices = mesh_->vertices();
        const std::vector<Vector3> normals = mesh_->normals();
        const int n = static_cast<int>(wood_.size());
        const int start = TruncateToInt((position - kHeadRatio * 0.5f) * static_cast<float>(n));
        const int end = TruncateToInt((position + kHeadRatio * 0.5f) * static_cast<float>(n));
        for (int i = 0; i < end - start && i < static_cast<int>(head_.size()); ++i) {
            const int k = start + i;
            if (k < 0 || k >= n) continue;
            float depth = kHeadPower * head_[static_cast<std::size_t>(i)] - (kHeadPower - strength);
            depth = std::clamp(depth, 0.0f, powerSize_);
            const float level = (powerSize_ - depth) / powerSize_;
            if (wood_[static_cast<std::size_t>(k)] > level) wood_[static_cast<std::size_t>(k)] = level;
        }
        for (std::size_t v = 0; v < vertices.size(); ++v) {
            const float w = wood_[static_cast<std::size_t>(cellOf_[v])];
            vertices[v] = {vertices[v].x, normals[v].y * w, normals[v].z * w};
        }
        mesh_->SetVertices(vertices, VertexRange{0, static_cast<int>(vertices.size())});
    }

private:
    Mesh* mesh_;
    std::vector<float> wood_;
    std::vector<float> head_;
    float powerSize_;
    std::vector<int> cellOf_;
};

std::uint64_t MeshBytes(Lathe& lathe) {
    lathe.app->backend().ConsumeUploads();
    return GetRenderStats().meshBytesUploaded;
}

void BM_ChiselStep_Bucketed(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    Lathe lathe;
    lathe.BuildWithChisel();
    WoodCuttingController& c = *lathe.controller;

    // One step's upload, measured outside the timing.
    std::uint64_t before = MeshBytes(lathe);
    lathe.top->SetPosition({0.0f, lathe.bottom + kFirstDepth, 0.0f});
    c.ExecuteChiselMove({lathe.middleX, 0.0f, 0.0f});
    int lowered = 0;
    for (float w : c.woodStrengths()) lowered += w < 1.0f;
    state.counters["cells_lowered"] = lowered;
    state.counters["upload_bytes_per_step"] = static_cast<double>(MeshBytes(lathe) - before);
    state.counters["mesh_bytes"] = static_cast<double>(lathe.mesh->verticesView().size() * sizeof(Vector3));

    float depth = kFirstDepth;
    for (auto _ : state) {
        depth += kDepthStep;
        if (depth > kLastDepth) {
            state.PauseTiming();
            lathe.BuildWithChisel();
            depth = kFirstDepth;
            state.ResumeTiming();
        }
        lathe.top->SetPosition({0.0f, lathe.bottom + depth, 0.0f});
        lathe.controller->ExecuteChiselMove({lathe.middleX, 0.0f, 0.0f});
    }
    benchmark::DoNotOptimize(lathe.controller->woodStrengths().data());
}
BENCHMARK(BM_ChiselStep_Bucketed);

void BM_ChiselStep_RewriteEveryVertex(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    Lathe lathe;
    lathe.BuildWithChisel();
    auto cut = std::make_unique<FullRewriteCut>(lathe);

    std::uint64_t before = MeshBytes(lathe);
    cut->Step(0.5f, kFirstDepth);
    state.counters["upload_bytes_per_step"] = static_cast<double>(MeshBytes(lathe) - before);

    float depth = kFirstDepth;
    for (auto _ : state) {
        depth += kDepthStep;
        if (depth > kLastDepth) {
            state.PauseTiming();
            lathe.BuildWithChisel();
            cut = std::make_unique<FullRewriteCut>(lathe);
            depth = kFirstDepth;
            state.ResumeTiming();
        }
        lathe.top->SetPosition({0.0f, lathe.bottom + depth, 0.0f});
        cut->Step(0.5f, depth);
    }
}
BENCHMARK(BM_ChiselStep_RewriteEveryVertex);

void BM_CalculateEasierPercentage(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    Lathe lathe;
    lathe.BuildWithChisel();
    lathe.top->SetPosition({0.0f, lathe.bottom + 0.4f, 0.0f});
    lathe.controller->ExecuteChiselMove({lathe.middleX, 0.0f, 0.0f});
    for (auto _ : state) benchmark::DoNotOptimize(lathe.controller->CalculateEasierPercentage());
}
BENCHMARK(BM_CalculateEasierPercentage);

void BM_ControllerStartUp(benchmark::State& state) {
    Debug::SetEchoToStderr(false);
    Lathe lathe;
    for (auto _ : state) {
        state.PauseTiming();
        lathe.Build();
        state.ResumeTiming();
        lathe.controller->EnsureStartedUp();
    }
    state.counters["cells"] = lathe.controller->_WoodStrengthSize;
    state.counters["vertices"] = static_cast<double>(lathe.controller->logMeshFilter->mesh()->vertexCount());
}
BENCHMARK(BM_ControllerStartUp)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace

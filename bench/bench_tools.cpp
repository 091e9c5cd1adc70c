// One whole headless game frame while the chisel cuts: input, tool step,
// carve, mesh write-back, routines and effects.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "carving/WoodCuttingController.h"
#include "engine/headless/HeadlessApp.h"
#include "framework/TemplateLibrary.h"
#include "platform/storage.h"
#include "scenes/GameRegistry.h"
#include "tools/Tool.h"

namespace {

// A chisel on the lathe of the game scene, held by the finger.
struct Lathe {
    HeadlessApp app;
    WoodCuttingController* wood = nullptr;
    Tool* tool = nullptr;
    Vector3 finger{};
    float bottom = 0.0f;

    Lathe() {
        RegisterGame(GameStart{});
        app.world().Boot("SampleScene", PreludeFor("SampleScene"));
        Reset();
    }
    Vector2 Screen(Vector3 world) const {
        Vector3 s = Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A fresh log and a chisel pressed just under it.
    void Reset() {
        if (wood) {
            app.PointerUp(Screen(finger));
            SceneManager::LoadScene("SampleScene");
            app.StepFrames(1);
        }
        app.StepFrames(1);
        wood = WoodCuttingController::Instance();
        bottom = wood->_MinPoint->position().y;
        GameObject* go = Instantiate(TemplateLibrary::Find("Tool_ChiselPointed"),
                                     Vector3{wood->_MinPoint->position().x + 0.3f, bottom - 0.45f, 0.0f}, Quaternion{});
        tool = go->GetComponent<Tool>();
        tool->_MoveHardness = 0.0f;  // follow one to one, so the head goes where the script says
        app.StepFrames(1);
        finger = tool->transform()->position();
        app.PointerDown(Screen(finger));
        app.StepFrames(1);
    }
};

void BM_GameFrameWhileChiselCuts(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "spindle-bench-tools";
    std::filesystem::create_directories(dir);
    Storage::SetPersistentDataPath(dir.string());
    Lathe lathe;
    const float left = lathe.wood->_MinPoint->position().x + 0.3f;
    const float right = lathe.wood->_MaxPoint->position().x - 0.3f;
    float dx = 0.03f;
    long cutting = 0;
    long frames = 0;
    for (auto _ : state) {
        // Sweep along the log while rising, so every frame reaches fresh wood.
        lathe.finger.x += dx;
        if (lathe.finger.x > right || lathe.finger.x < left) dx = -dx;
        lathe.finger.y += 0.002f;
        if (lathe.finger.y > lathe.bottom + 0.6f) {
            state.PauseTiming();
            lathe.Reset();
            state.ResumeTiming();
        }
        lathe.app.PointerMove(lathe.Screen(lathe.finger));
        lathe.app.StepFrames(1);
        ++frames;
        cutting += lathe.wood->IsContacting() ? 1 : 0;
    }
    state.counters["cutting_pct"] = frames ? 100.0 * static_cast<double>(cutting) / static_cast<double>(frames) : 0.0;
    state.SetLabel("goal: under 1 ms median");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_GameFrameWhileChiselCuts)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

// The engine's own cost: one frame of 1,000 objects each with an every-frame
// component and a running routine, and instantiating a 20-object template.

#include <benchmark/benchmark.h>

#include "engine/headless/HeadlessApp.h"

namespace {

struct Spinner : Component {
    float angle = 0.0f;
    void Update() override { angle += Time::DeltaTime(); }
    // Never returns: it suspends until the next frame, scales the angle and loops, so a started
    // routine keeps running for the whole measurement.
    Routine Tick() {
        for (;;) {
            co_await NextFrame();
            angle *= 0.999f;
        }
    }
};

struct Leaf : Component {};

void BM_EmptyFrame1000Objects(benchmark::State& state) {
    HeadlessApp app;
    const int count = static_cast<int>(state.range(0));
    app.world().RegisterScene("Bench", [count] {
        for (int i = 0; i < count; ++i) {
            auto* s = GameObject::Create("Spinner" + std::to_string(i))->AddComponent<Spinner>();
            (void)s;
        }
    });
    app.Boot("Bench");
    // Routines can start only after Boot, once the scene's spinners exist to be found.
    for (Spinner* s : FindObjectsOfType<Spinner>()) s->StartRoutine(s->Tick());
    // Two untimed frames get one-off first-frame work out of the way before the loop measures
    // steady frames.
    app.StepFrames(2);
    for (auto _ : state) app.world().RunFrame(1.0f / 60.0f);
    state.counters["routines"] = static_cast<double>(app.world().runningRoutineCount());
    state.SetLabel("goal: under 25 us per frame at 1000");
}
BENCHMARK(BM_EmptyFrame1000Objects)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate20(benchmark::State& state) {
    HeadlessApp app;
    app.world().RegisterScene("Bench", [] {});
    app.Boot("Bench");
    // A root, four branches of four leaves: twenty objects with a component each.
    Template tpl("Tree", [](Transform* parent) {
        GameObject* root = GameObject::Create("Tree", parent);
        root->AddComponent<Leaf>();
        int made = 1;
        for (int b = 0; b < 4; ++b) {
            GameObject* branch = GameObject::Create("Branch", root->transform());
            branch->AddComponent<Leaf>();
            ++made;
            // A root and four full branches would make 1 + 4 * 5 = 21, so the bound on made trims
            // the last branch: made is 17 before its leaves, and three of them bring it to 20.
            for (int l = 0; l < 4 && made < 20; ++l, ++made)
                GameObject::Create("Leaf", branch->transform())->AddComponent<Leaf>();
        }
        return root;
    });
    std::vector<GameObject*> made;
    // Matches the batch size below, so push_back does not reallocate inside the timed loop.
    made.reserve(1024);
    for (auto _ : state) {
        made.push_back(Instantiate(tpl));
        // Teardown runs with the clock stopped, one batch at a time, which keeps the list within
        // 1024 copies and its cost out of the figure.
        if (made.size() == 1024) {
            state.PauseTiming();
            for (GameObject* o : made) Object::Destroy(o);
            app.StepFrames(1);
            made.clear();
            state.ResumeTiming();
        }
    }
    state.SetLabel("goal: under 6 us per copy");
}
BENCHMARK(BM_InstantiateTemplate20)->Unit(benchmark::kMicrosecond);

}  // namespace

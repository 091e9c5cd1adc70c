// The UI's own cost, headless (no drawing): one frame of the level select
// while its list is flung to and fro, and one move of the list's content
// by a scroll view, with the layout it takes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/headless/HeadlessApp.h"
#include "platform/storage.h"
#include "platform/ui.h"
#include "scenes/GameRegistry.h"

namespace {

const std::string kScene = "LevelSelect";
const std::string kList = "Canvas/SafeArea/Levels";

// The level select in a headless 540 x 960 game, saves in a scratch folder.
struct LevelSelect {
    LevelSelect() : data(std::filesystem::temp_directory_path() / ("spindle-bench-ui-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(data);
        Storage::SetPersistentDataPath(data.string());
        RegisterGame(GameStart{});
        ok = app.world().Boot(kScene, PreludeFor(kScene));
        app.StepFrames(3);
        GameObject* list = ok ? FindObjectByPath(kList) : nullptr;
        scroll = list ? list->GetComponent<ScrollRect>() : nullptr;
        if (scroll) {
            Rect r = static_cast<RectTransform*>(list->transform())->screenRect();
            middle = {r.x + r.width / 2, r.y + r.height / 2};
        }
    }
    ~LevelSelect() { std::filesystem::remove_all(data); }
    std::filesystem::path data;
    HeadlessApp app;
    bool ok = false;
    ScrollRect* scroll = nullptr;
    Vector2 middle;
};

// A swipe of six moves one way and the glide after it, then back: the
// frames bench_flow times while it flings the list, without the drawing.
void BM_LevelListFlingFrame(benchmark::State& state) {
    LevelSelect s;
    if (!s.scroll) {
        state.SkipWithError(("no level list at " + kList).c_str());
        return;
    }
    int frame = 0, swipe = 0;
    Vector2 at = s.middle;
    for (auto _ : state) {
        const int phase = frame % 68;
        const float dx = (swipe % 2 == 0 ? -1.0f : 1.0f) * 45.0f;
        if (phase == 0) {
            at = s.middle;
            s.app.PointerDown(at);
        } else if (phase <= 6) {
            at.x += dx;
            s.app.PointerMove(at);
        } else if (phase == 7) {
            s.app.PointerUp(at);
        }
        s.app.world().RunFrame(1.0f / 60.0f);
        if (++frame % 68 == 0) ++swipe;
    }
    state.SetLabel("goal of the level list's fling in the window: under 0.5 ms of ours per frame, drawing included");
}
BENCHMARK(BM_LevelListFlingFrame)->Unit(benchmark::kMicrosecond);

// One drag step of the list's content, to and fro, clamped at neither end.
void BM_ScrollContentMove(benchmark::State& state) {
    LevelSelect s;
    if (!s.scroll) {
        state.SkipWithError(("no level list at " + kList).c_str());
        return;
    }
    s.scroll->SetHorizontalNormalizedPosition(0.5f);
    s.scroll->OnBeginDrag(s.middle);
    float step = 3.0f;
    for (auto _ : state) {
        s.scroll->OnDrag(s.middle, {step, 0});
        step = -step;
    }
    s.scroll->OnEndDrag(s.middle);
}
BENCHMARK(BM_ScrollContentMove)->Unit(benchmark::kMicrosecond);

}  // namespace

// What the files read at start-up cost when they hold one object of very
// many keys: the preference store, the saved-levels file and an input script,
// each at a few sizes and filled up to the most its reader takes. Every key
// of such an object is a member the reader ignores or carries along, so the
// cost is the parser's.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/DataJson.h"
#include "data/SaveLoadManager.h"
#include "engine/core/InputScript.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace {

// A scratch data folder for the whole program, removed at exit.
const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "spindle-bench-startup-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        Storage::SetPersistentDataPath(pattern);
        Debug::SetEchoToStderr(false);  // a file of odd values warns once per key
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Storage::PersistentDataPath(), ec);
        });
        return pattern;
    }();
    return folder;
}

// `head` then members "k0000000": `value` up to `keys` of them (0: as many
// as keep the whole text within `limit` bytes), then `tail`.
std::string ManyKeys(const std::string& head, const char* value, long keys, std::size_t limit,
                     const std::string& tail, long& written) {
    std::string text = head;
    char member[64];
    for (written = 0; keys == 0 || written < keys; ++written) {
        int n = std::snprintf(member, sizeof member, "%s\"k%07ld\":%s", text.size() > head.size() ? "," : "",
                              written, value);
        if (keys == 0 && text.size() + static_cast<std::size_t>(n) + tail.size() > limit) break;
        text.append(member, static_cast<std::size_t>(n));
    }
    return text + tail;
}

void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

void Describe(benchmark::State& state, long keys, std::size_t bytes) {
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["KiB"] = static_cast<double>(bytes) / 1024.0;
    state.SetLabel("goal: well under a second at the reader's limit");
}

// Arguments: keys (0 fills the file to its limit), and for the preference
// store 0 for whole numbers or 1 for booleans (values it keeps but does not
// use, each said in the log).
void BM_PreferencesStart(benchmark::State& state) {
    const std::string path = Folder() + "/" + PlayerPrefs::kFileName;
    long keys = 0;
    const std::string text = ManyKeys("{\"CoinCount\":5,", state.range(1) ? "true" : "1", state.range(0),
                                      Storage::kMaxReadBytes, "}", keys);
    for (auto _ : state) {
        state.PauseTiming();
        Write(path, text);
        PlayerPrefs::Reload();
        state.ResumeTiming();
        if (PlayerPrefs::GetInt("CoinCount") != 5) state.SkipWithError("the preferences did not load");
    }
    Describe(state, keys, text.size());
}
BENCHMARK(BM_PreferencesStart)
    ->ArgsProduct({{1000, 10000, 80000, 0}, {0, 1}})
    ->ArgNames({"keys", "odd"})
    ->Unit(benchmark::kMillisecond);

void BM_SavedLevelsStart(benchmark::State& state) {
    const std::string path = Folder() + "/" + SaveLoadManager::kFileName;
    long keys = 0;
    const std::string text = ManyKeys("[{\"LevelNumber\":1,\"Stars\":3,\"Locked\":false,", "0", state.range(0),
                                      DataJson::kMaxFileBytes, "}]", keys);
    Write(path, text);
    for (auto _ : state)
        if (SaveLoadManager::LoadData().size() != 1) state.SkipWithError("the saved levels did not load");
    Describe(state, keys, text.size());
}
BENCHMARK(BM_SavedLevelsStart)->Arg(1000)->Arg(10000)->Arg(80000)->Arg(0)->ArgName("keys")->Unit(benchmark::kMillisecond);

void BM_ScriptStart(benchmark::State& state) {
    const std::string path = Folder() + "/script.json";
    long keys = 0;
    const std::string text =
        ManyKeys("[{\"frame\":1,\"key\":\"P\",", "0", state.range(0), InputScript::kMaxBytes, "}]", keys);
    Write(path, text);
    for (auto _ : state)
        if (!InputScript::Load(path)) state.SkipWithError("the script did not load");
    Describe(state, keys, text.size());
}
BENCHMARK(BM_ScriptStart)->Arg(1000)->Arg(10000)->Arg(80000)->Arg(0)->ArgName("keys")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// A benchmark program with the benchmarks' own main: one benchmark that
// measures and one that skips with an error, picked by --benchmark_filter.

#include <benchmark/benchmark.h>

namespace {

void Measures(benchmark::State& state) {
    int sum = 0;
    for (auto _ : state) benchmark::DoNotOptimize(sum += 1);
}
BENCHMARK(Measures)->Iterations(10);

void SkipsWithAnError(benchmark::State& state) {
    state.SkipWithError("nothing to measure");
    for (auto _ : state) {
    }
}
BENCHMARK(SkipsWithAnError)->Iterations(10);

}  // namespace

// Export costs of a finished piece (256 cells, 48 segments, 24,576
// triangles; goal: an export under 20 ms):
//   - the closed solid built from the piece;
//   - the binary STL and the OBJ (+ MTL) built in memory from it;
//   - each written to a file as the Shelf screen and --export-piece do
//     (solid, text, atomic write with its flush to disk).

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/storage.h"
#include "showcase/PieceExport.h"

namespace {

Piece TurnedPiece() {
    Piece piece;
    piece.LevelNumber = 1;
    piece.Stars = 3;
    piece.Percentage = 95.0f;
    for (int k = 0; k < 256; ++k) {
        piece.Profile.push_back(0.55f + 0.35f * std::sin(static_cast<float>(k) * 0.07f));
        piece.Polish.push_back(static_cast<std::uint8_t>(k % 200));
        piece.Paint.push_back(k > 128 ? PaintColor{230, 57, 70} : PaintColor{0, 0, 0});
    }
    return piece;
}

std::string ScratchFile(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("spindle-bench-export-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

void BM_Solid(benchmark::State& state) {
    const Piece piece = TurnedPiece();
    for (auto _ : state) benchmark::DoNotOptimize(BuildPieceSolid(piece));
}
BENCHMARK(BM_Solid)->Unit(benchmark::kMillisecond);

void BM_StlInMemory(benchmark::State& state) {
    const Piece piece = TurnedPiece();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string stl = PieceExport::Stl(BuildPieceSolid(piece), "bench");
        bytes = stl.size();
        benchmark::DoNotOptimize(stl);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_StlInMemory)->Unit(benchmark::kMillisecond);

void BM_ObjInMemory(benchmark::State& state) {
    const Piece piece = TurnedPiece();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const PieceSolid solid = BuildPieceSolid(piece);
        std::string obj = PieceExport::Obj(solid, "bench.mtl") + PieceExport::Mtl(solid);
        bytes = obj.size();
        benchmark::DoNotOptimize(obj);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ObjInMemory)->Unit(benchmark::kMillisecond);

void BM_ExportFile(benchmark::State& state, const char* name) {
    const Piece piece = TurnedPiece();
    const std::string path = ScratchFile(name);
    for (auto _ : state)
        if (!PieceExport::Write(piece, path)) state.SkipWithError("the export failed");
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK_CAPTURE(BM_ExportFile, Stl, "piece.stl")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExportFile, Obj, "piece.obj")->Unit(benchmark::kMillisecond);

}  // namespace

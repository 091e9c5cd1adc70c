// A shelf piece as the shelf exports it: the closed solid, its binary STL
// and its OBJ with the MTL. Whatever piece a file holds, the solid is closed
// (every edge shared by exactly two triangles), its numbers are finite and
// the files hold exactly its triangles and vertices.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzQuiet.h"
#include "showcase/PieceExport.h"
#include "showcase/PieceFile.h"
#include "showcase/PieceSolid.h"

namespace {

bool Closed(const PieceSolid& solid) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
    edges.reserve(solid.triangles.size() * 3);
    for (const auto& t : solid.triangles)
        for (int i = 0; i < 3; ++i) {
            std::uint32_t a = t[static_cast<std::size_t>(i)], b = t[static_cast<std::size_t>((i + 1) % 3)];
            if (a == b) return false;
            edges.emplace_back(std::min(a, b), std::max(a, b));
        }
    std::sort(edges.begin(), edges.end());
    for (std::size_t i = 0; i < edges.size(); i += 2)
        if (i + 1 >= edges.size() || edges[i] != edges[i + 1] || (i + 2 < edges.size() && edges[i + 2] == edges[i]))
            return false;
    return true;
}

std::size_t LinesStarting(const std::string& text, const char* start) {
    std::size_t count = 0;
    const std::string needle = std::string("\n") + start;
    if (text.rfind(start, 0) == 0) ++count;
    for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = QuietLog();
    (void)quiet;
    auto piece = PieceFile::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!piece) return 0;
    const PieceSolid solid = BuildPieceSolid(piece.value());
    if (solid.colours.size() != solid.vertices.size() || solid.triangles.empty()) __builtin_trap();
    for (const Vector3& v : solid.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) __builtin_trap();
    for (const auto& t : solid.triangles)
        for (std::uint32_t i : t)
            if (i >= solid.vertices.size()) __builtin_trap();
    if (!Closed(solid)) __builtin_trap();
    const std::string stl = PieceExport::Stl(solid, "fuzz");
    if (stl.size() != 84 + 50 * solid.triangles.size()) __builtin_trap();
    const std::string obj = PieceExport::Obj(solid, "piece.mtl");
    if (LinesStarting(obj, "v ") != solid.vertices.size() || LinesStarting(obj, "f ") != solid.triangles.size())
        __builtin_trap();
    if (PieceExport::Mtl(solid).empty()) __builtin_trap();
    return 0;
}

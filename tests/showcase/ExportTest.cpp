// The exported files, read back by readers of their own written here: the
// STL is a closed solid of the chosen size whose faces all look outward, and
// the OBJ carries the paint as its vertex colours.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/storage.h"
#include "showcase/PieceExport.h"
#include "tests/engine_core/TempDir.h"

namespace {

// Writes one synthetic piece through PieceExport and parses the files again without any of the
// exporter's own code, so an error shared by writer and reader cannot hide. Both formats end up in
// the same indexed mesh: the STL by welding equal corners, the OBJ by taking its indices as
// written. That mesh then goes through one check of closure and orientation. The expected counts
// and sizes all follow from the two constants here, the cells along the axis and the segments
// around it. The remaining tests cover names and paths that must be refused.
constexpr int kCells = 256;
constexpr int kSegments = 48;

// A turned piece with a groove, a shoulder, a cell cut to the axis and a
// painted band.
Piece TurnedPiece() {
    Piece piece;
    piece.LevelNumber = 3;
    piece.Stars = 2;
    piece.Percentage = 80.0f;
    for (int k = 0; k < kCells; ++k) {
        float r = 0.6f + 0.3f * std::sin(static_cast<float>(k) * 0.05f);
        // Cells 121 to 123 only, a step from the sine curve down to 0.1 and back, which gives
        // steep side walls.
        if (k > 120 && k < 124) r = 0.1f;
        // The sine part stays at or below 0.9, so this 0.95 is the widest radius, and the size
        // check relies on it.
        if (k > 200) r = 0.95f;
        piece.Profile.push_back(r);
        piece.Polish.push_back(0);
        // Cells 60 to 89 are painted, 30 in all. Black stands for bare wood, which the OBJ test
        // expects to come out as kWoodColour.
        piece.Paint.push_back(k >= 60 && k < 90 ? PaintColor{230, 57, 70} : PaintColor{0, 0, 0});
    }
    // A ring of radius 0 would weld into a single point and leave triangles without area. The
    // point count and the flat check therefore require the exporter to keep this ring open.
    piece.Profile[150] = 0.0f;
    return piece;
}

struct P3 {
    float x, y, z;
};
// An exact order with no tolerance, so corners weld only if the exporter wrote equal coordinates
// for them. A tiny difference between neighbouring triangles shows up as open edges.
bool operator<(const P3& a, const P3& b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); }

struct Mesh3 {
    std::vector<P3> points;
    std::vector<std::array<int, 3>> faces;
    std::vector<P3> normals;  // as stored (STL only)
};

float ReadF(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Builds the little-endian value byte by byte, whatever the host's byte order. The cast to
    // unsigned char keeps bytes of 0x80 and above from sign-extending over the others.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    float f;
    std::memcpy(&f, &v, sizeof f);
    return f;
}

// A binary STL, corners welded where their coordinates are the same.
Mesh3 ReadStl(const std::string& bytes, std::uint32_t& count) {
    // Layout: an 80-byte header, a 4-byte triangle count, then 50 bytes per triangle, being a
    // normal, three corners and two spare bytes. The count is handed back as stored, even if the
    // file ends early, so the caller can hold it against the file size.
    Mesh3 mesh;
    count = 0;
    if (bytes.size() < 84) return mesh;
    for (int i = 0; i < 4; ++i) count |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[80 + i])) << (8 * i);
    std::map<P3, int> index;
    for (std::uint32_t t = 0; t < count && 84 + 50 * (t + 1) <= bytes.size(); ++t) {
        const std::size_t at = 84 + 50 * static_cast<std::size_t>(t);
        mesh.normals.push_back({ReadF(bytes, at), ReadF(bytes, at + 4), ReadF(bytes, at + 8)});
        std::array<int, 3> face{};
        for (int c = 0; c < 3; ++c) {
            P3 p{ReadF(bytes, at + 12 + 12 * c), ReadF(bytes, at + 16 + 12 * c), ReadF(bytes, at + 20 + 12 * c)};
            // The new index is the current number of points, so the map and the points vector stay
            // in step only if the point is pushed exactly when it was added.
            auto [it, added] = index.emplace(p, static_cast<int>(mesh.points.size()));
            if (added) mesh.points.push_back(p);
            face[static_cast<std::size_t>(c)] = it->second;
        }
        mesh.faces.push_back(face);
    }
    return mesh;
}

P3 Sub(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
P3 Cross(P3 u, P3 v) { return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x}; }
double Dot(P3 a, P3 b) { return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z; }

// Closed, one piece of orientation, every face with area and looking outward.
void ExpectClosedAndOutward(const Mesh3& mesh, float length) {
    // In a closed, consistently wound surface each directed edge occurs once and its reverse once.
    // Faces (0,1,2) and (2,1,3) share 1-2 and 2-1. Were the second wound (1,2,3), 1-2 would count
    // twice and 2-1 would be absent, failing both checks.
    std::map<std::pair<int, int>, int> directed;
    for (const auto& f : mesh.faces)
        for (int e = 0; e < 3; ++e) ++directed[{f[static_cast<std::size_t>(e)], f[static_cast<std::size_t>((e + 1) % 3)]}];
    int open = 0, repeated = 0;
    for (const auto& [edge, n] : directed) {
        if (n != 1) ++repeated;
        if (!directed.count({edge.second, edge.first})) ++open;
    }
    EXPECT_EQ(open, 0) << "edges used by one triangle only";
    EXPECT_EQ(repeated, 0) << "edges used twice the same way (or by more than two triangles)";
    int flat = 0, inward = 0;
    double volume = 0;
    for (const auto& f : mesh.faces) {
        const P3 a = mesh.points[static_cast<std::size_t>(f[0])], b = mesh.points[static_cast<std::size_t>(f[1])],
                 c = mesh.points[static_cast<std::size_t>(f[2])];
        const P3 n = Cross(Sub(b, a), Sub(c, a));
        // The cross product is twice the area long, so this compares a squared length. Written as
        // a negation, it also counts a NaN as flat.
        if (!(Dot(n, n) > 1e-12)) ++flat;
        // Signed volume of the tetrahedron from the origin to this face. Over a closed mesh the
        // sum is the enclosed volume, positive when the winding faces outward.
        volume += Dot(a, Cross(b, c)) / 6.0;
        const P3 centre{(a.x + b.x + c.x) / 3, (a.y + b.y + c.y) / 3, (a.z + b.z + c.z) / 3};
        double out = 0;
        // Cap corners must lie at exactly 0 or length. Their normals run along the axis, so the
        // radial test below would give 0 for them.
        if (a.x == b.x && b.x == c.x && (a.x == 0.0f || a.x == length))
            out = a.x == 0.0f ? -n.x : n.x;  // an end cap
        else
            out = Dot(n, {0, centre.y, centre.z});  // the side: away from the axis
        if (!(out > 0)) ++inward;
    }
    EXPECT_EQ(flat, 0) << "triangles without area";
    EXPECT_EQ(inward, 0) << "triangles facing inward";
    EXPECT_GT(volume, 0.0);
}

TEST(PieceExport, TheStlIsAClosedSolidOfTheChosenSizeFacingOutward) {
    TempDataDir dir;
    const Piece piece = TurnedPiece();
    for (float length : {100.0f, 37.5f}) {
        const std::string path = dir.File("piece.stl");
        ASSERT_TRUE(PieceExport::Write(piece, path, {length, kSegments}).ok());
        auto bytes = Storage::ReadAllText(path);
        ASSERT_TRUE(bytes.ok());
        // Searching backwards from position 0 can match only at the very start, so the word may
        // still occur later in the file.
        EXPECT_NE(bytes.value().rfind("solid", 0), 0u) << "a binary STL must not start like a text one";
        std::uint32_t count = 0;
        const Mesh3 mesh = ReadStl(bytes.value(), count);
        // Two triangles per segment between neighbouring rings, one per segment on each cap.
        EXPECT_EQ(count, static_cast<std::uint32_t>(2 * kSegments * (kCells - 1) + 2 * kSegments));
        // With 256 cells and 48 segments that is 24576 triangles and 1228884 bytes, with nothing
        // after the last triangle.
        EXPECT_EQ(bytes.value().size(), 84 + 50 * std::size_t(count));
        // One ring of 48 points per cell and a centre for each cap, 12290 in all. Corners that
        // fail to weld raise the number, a collapsed ring lowers it.
        EXPECT_EQ(mesh.points.size(), static_cast<std::size_t>(kCells * kSegments + 2));
        ExpectClosedAndOutward(mesh, length);
        // The stored normals are the unit normals of the corners' winding.
        int wrong = 0;
        for (std::size_t t = 0; t < mesh.faces.size(); ++t) {
            const auto& f = mesh.faces[t];
            P3 n = Cross(Sub(mesh.points[f[1]], mesh.points[f[0]]), Sub(mesh.points[f[2]], mesh.points[f[0]]));
            const double m = std::sqrt(Dot(n, n));
            // The squared length must be within 1e-4 of 1, and a cosine above 0.999 allows about
            // 2.5 degrees between the two directions.
            if (!(std::fabs(Dot(mesh.normals[t], mesh.normals[t]) - 1) < 1e-4 && Dot(n, mesh.normals[t]) / m > 0.999))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << "stored normals that are not the faces' own";
        P3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
        for (const P3& p : mesh.points) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
        }
        float widest = 0;
        for (float r : piece.Profile) widest = std::max(widest, r);
        // A full radius of 1 is a third of the length, so 0.95 gives about 31.67 at length 100 and
        // 11.875 at 37.5.
        const float radius = length / 3.0f * widest;
        EXPECT_FLOAT_EQ(low.x, 0.0f);
        EXPECT_FLOAT_EQ(high.x, length);
        EXPECT_NEAR(high.y - low.y, 2 * radius, 1e-3 * length);
        EXPECT_NEAR(high.z - low.z, 2 * radius, 1e-3 * length);
    }
}

TEST(PieceExport, TheObjsVertexColoursAreThePaintAndItsMeshIsClosed) {
    TempDataDir dir;
    const Piece piece = TurnedPiece();
    const std::string path = dir.File("exports/piece.obj");
    // Without options the export must use length 100 and 48 segments, as the checks below assume.
    ASSERT_TRUE(PieceExport::Write(piece, path).ok());
    auto text = Storage::ReadAllText(path);
    ASSERT_TRUE(text.ok());
    auto mtl = Storage::ReadAllText(dir.File("exports/piece.mtl"));
    ASSERT_TRUE(mtl.ok()) << "no MTL beside the OBJ";
    EXPECT_NE(mtl.value().find("newmtl wood"), std::string::npos);
    std::istringstream lines(text.value());
    std::string line;
    Mesh3 mesh;
    std::vector<std::array<int, 3>> colours;
    bool namesMtl = false;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string tag;
        in >> tag;
        // Compares the whole line, so a folder in front of the name fails too.
        if (tag == "mtllib") namesMtl = line == "mtllib piece.mtl";
        if (tag == "v") {
            P3 p{};
            // A vertex line without its three colour numbers makes the stream fail, which the
            // assertion reports.
            double r = -1, g = -1, b = -1;
            in >> p.x >> p.y >> p.z >> r >> g >> b;
            ASSERT_FALSE(in.fail()) << line;
            mesh.points.push_back(p);
            colours.push_back({int(std::lround(r * 255)), int(std::lround(g * 255)), int(std::lround(b * 255))});
        } else if (tag == "f") {
            std::array<int, 3> f{};
            in >> f[0] >> f[1] >> f[2];
            ASSERT_FALSE(in.fail()) << line;
            // OBJ counts vertices from 1, the points vector from 0.
            mesh.faces.push_back({f[0] - 1, f[1] - 1, f[2] - 1});
        }
    }
    EXPECT_TRUE(namesMtl);
    ASSERT_EQ(mesh.points.size(), static_cast<std::size_t>(kCells * kSegments + 2));
    ExpectClosedAndOutward(mesh, 100.0f);
    int painted = 0, wrong = 0;
    for (std::size_t i = 0; i < mesh.points.size(); ++i) {
        // Ring k stands at x = k * 100 / 255, so x = 23.529 leads back to cell 60. The cap centres
        // fall on cells 0 and 255, which are both bare.
        const int cell = static_cast<int>(std::lround(mesh.points[i].x / 100.0f * (kCells - 1)));
        const PaintColor want = piece.Paint[static_cast<std::size_t>(cell)] == PaintColor{0, 0, 0}
                                    ? kWoodColour
                                    : piece.Paint[static_cast<std::size_t>(cell)];
        if (want != kWoodColour) ++painted;
        if (colours[i] != std::array<int, 3>{want[0], want[1], want[2]}) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "vertices whose colour is not their cell's paint";
    EXPECT_EQ(painted, 30 * kSegments);
}

TEST(PieceExport, AnUnknownExtensionOrAnUnwritablePathFailsSayingSo) {
    TempDataDir dir;
    const Piece piece = TurnedPiece();
    Status wrongKind = PieceExport::Write(piece, dir.File("piece.png"));
    ASSERT_FALSE(wrongKind.ok());
    EXPECT_NE(wrongKind.error().find(".stl or .obj"), std::string::npos) << wrongKind.error();
    ASSERT_TRUE(Storage::WriteAllText(dir.File("file"), "x").ok());
    // The parent is a regular file, so no folder can be made there, whatever the permissions.
    Status unwritable = PieceExport::Write(piece, dir.File("file/piece.stl"));
    EXPECT_FALSE(unwritable.ok());
    EXPECT_TRUE(PieceExport::FormatOf("A.OBJ").ok());
}

// The OBJ names its material file by base name only, and a name with a
// control character is refused before anything is written: a newline in it
// would put lines of geometry of its own into the OBJ.
TEST(PieceExport, TheMaterialLineNamesTheFileAloneAndControlCharactersAreRefused) {
    TempDataDir dir;
    const Piece piece = TurnedPiece();
    const std::string obj = PieceExport::Obj(BuildPieceSolid(piece), "/some/folder/piece.mtl");
    EXPECT_NE(obj.find("\nmtllib piece.mtl\no piece\n"), std::string::npos);
    // Each name ends in a supported extension, so only the control character can cause the
    // refusal. DEL, 0x7f, lies outside the range below 0x20 and needs its own case.
    const std::vector<std::string> names = {"a\nv 1 2 3\nb.obj", "tab\there.stl", "bell\a.obj", "del\x7f.obj"};
    for (const std::string& name : names) {
        Status s = PieceExport::Write(piece, dir.File(name));
        ASSERT_FALSE(s.ok()) << name;
        EXPECT_NE(s.error().find("control character"), std::string::npos) << s.error();
        // The message may therefore not repeat the name raw.
        EXPECT_EQ(s.error().find_first_of("\n\t\a\x7f"), std::string::npos) << "the message stays one plain line";
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "nothing was written";
    // The two bytes of the accented letter are above 0x7f and negative where char is signed, so a
    // plain comparison with 0x20 would wrongly refuse them.
    EXPECT_TRUE(PieceExport::FormatOf(dir.File("caf\xc3\xa9 piece.obj")).ok()) << "other bytes are names like any";
}

}  // namespace

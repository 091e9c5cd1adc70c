/*
 * Turns a solid built from a piece into the bytes of a binary STL, or into the text of an OBJ and
 * its material file, and writes them out. Write runs the whole path: it settles the format from
 * the file name, builds the solid, refuses one without triangles, then has the text builders make
 * each file whole in memory before a storage call takes it. The builders share no state, but the
 * OBJ names the material file and the material in it, so those names must agree between them.
 */
#include "showcase/PieceExport.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <type_traits>

#include "platform/storage.h"
#include "showcase/ShortestFloat.h"

namespace {

// Shifting the value, not reading its memory, puts the low byte first on any machine: 1000 (0x3e8)
// goes out as e8 03 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

void PutFloat(std::string& out, float f) {
    std::uint32_t bits = 0;
    // memcpy is the defined way to see a float's bits; a pointer cast would break the aliasing
    // rules. 1.0f is 0x3f800000 and goes out as 00 00 80 3f.
    std::memcpy(&bits, &f, sizeof bits);
    PutU32(out, bits);
}

// The cross product of the two edges leaving a, so the corner order sets the side it points to:
// (0,0,0), (1,0,0), (0,1,0) give (0,0,1), and swapping the last two gives (0,0,-1).
Vector3 UnitNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 u = b - a, v = c - a;
    const Vector3 n{u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
    const float m = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    // A triangle without area has a length of 0; it gets the zero vector, as dividing would write
    // NaN.
    return m > 0.0f ? Vector3{n.x / m, n.y / m, n.z / m} : Vector3{};
}

std::string Lower(std::string text) {
    // The unsigned char matters: tolower is undefined for the negative values a signed char has
    // above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

double Unit(std::uint8_t byte) { return byte / 255.0; }

// A byte below a space, or DEL: in a file name it could end the OBJ's
// mtllib line and start lines of geometry of its own.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// The name with its control characters shown as '?', for a one-line message.
std::string Printable(std::string name) {
    std::replace_if(name.begin(), name.end(), IsControl, '?');
    return name;
}

}  // namespace

namespace PieceExport {

Result<Format> FormatOf(const std::string& path) {
    // Only the last part of the path is checked, as it is the only part that Obj puts in its text.
    const std::string name = std::filesystem::path(path).filename().string();
    if (std::any_of(name.begin(), name.end(), IsControl))
        return Result<Format>::Fail("the file name \"" + Printable(name) +
                                    "\" holds a control character (shown as ?); choose a plain name");
    const std::string ext = Lower(std::filesystem::path(path).extension().string());
    if (ext == ".stl") return Result<Format>::Ok(Format::Stl);
    if (ext == ".obj") return Result<Format>::Ok(Format::Obj);
    return Result<Format>::Fail(path + " should end in .stl or .obj");
}

std::string Stl(const PieceSolid& solid, const std::string& header) {
    std::string out(80, ' ');
    // A binary STL must not start with "solid", which readers take for the text form.
    std::string head = header.rfind("solid", 0) == 0 ? "Spindle " + header : header;
    // The spaces pad a short header, and a longer one is cut at 80 bytes, so the count after it
    // stays at byte 80.
    std::copy_n(head.begin(), std::min<std::size_t>(head.size(), 80), out.begin());
    // 84 is the header and the count; 50 is twelve floats of 4 bytes and the 2-byte attribute.
    // 1,000 triangles make 50,084 bytes.
    out.reserve(84 + 50 * solid.triangles.size());
    PutU32(out, static_cast<std::uint32_t>(solid.triangles.size()));
    for (const auto& t : solid.triangles) {
        const Vector3 &a = solid.vertices[t[0]], &b = solid.vertices[t[1]], &c = solid.vertices[t[2]];
        const Vector3 n = UnitNormal(a, b, c);
        for (const Vector3& v : {n, a, b, c}) {
            PutFloat(out, v.x);
            PutFloat(out, v.y);
            PutFloat(out, v.z);
        }
        out.append(2, '\0');
    }
    return out;
}

std::string Obj(const PieceSolid& solid, const std::string& mtlFileName) {
    std::string out = "# A piece turned in Spindle; millimetres, paint as vertex colours\n";
    // The material file beside the OBJ, by its base name alone; Write refuses
    // a name with a control character, which would break the line.
    out += "mtllib " + std::filesystem::path(mtlFileName).filename().string() + "\no piece\nusemtl wood\n";
    out.reserve(out.size() + solid.vertices.size() * 64 + solid.triangles.size() * 24);
    // Numbers by to_chars: the shortest text that reads back as the same
    // float, and no locale; a piece has some 12,000 vertices and 25,000 faces.
    char line[160];
    const auto put = [&out, &line](char* end) { out.append(line, static_cast<std::size_t>(end - line)); };
#ifdef __EMSCRIPTEN__
    // The web build's standard library has no float to_chars; the same text.
    const auto number = [](char* at, char* end, auto value) {
        if constexpr (std::is_same_v<decltype(value), float>)
            return WriteShortestFloat(at, value);
        else
            return std::to_chars(at, end, value).ptr;
    };
#else
    const auto number = [](char* at, char* end, auto value) { return std::to_chars(at, end, value).ptr; };
#endif
    PaintColor last{};
    std::string colour;
    for (std::size_t i = 0; i < solid.vertices.size(); ++i) {
        const Vector3& v = solid.vertices[i];
        // Neighbours of one colour reuse its text. The first vertex needs its own test: last
        // starts as black, so a black first vertex would otherwise get no colour and no line end.
        if (const PaintColor& c = solid.colours[i]; i == 0 || c != last) {
            char text[48];
            std::snprintf(text, sizeof text, " %.6f %.6f %.6f\n", Unit(c[0]), Unit(c[1]), Unit(c[2]));
            colour = text;
            last = c;
        }
        char* at = line;
        *at++ = 'v';
        for (float f : {v.x, v.y, v.z}) {
            *at++ = ' ';
            at = number(at, line + sizeof line, f);
        }
        put(at);
        // The colour text carries the line's newline, so none is added here.
        out += colour;
    }
    for (const auto& t : solid.triangles) {
        char* at = line;
        *at++ = 'f';
        for (std::uint32_t index : t) {
            *at++ = ' ';
            // OBJ counts vertices from 1, the solid from 0: triangle 0, 1, 2 becomes "f 1 2 3".
            at = number(at, line + sizeof line, index + 1);
        }
        *at++ = '\n';
        put(at);
    }
    return out;
}

// The material is the same for each piece, so the solid goes unused. The name "wood" must match
// the usemtl line in Obj.
std::string Mtl(const PieceSolid&) {
    char line[96];
    std::snprintf(line, sizeof line, "Kd %.6f %.6f %.6f\n", Unit(kWoodColour[0]), Unit(kWoodColour[1]),
                  Unit(kWoodColour[2]));
    return std::string("# The wood of a piece turned in Spindle\nnewmtl wood\nKa 0.2 0.2 0.2\n") + line +
           "Ks 0.1 0.1 0.1\nNs 20\nillum 2\n";
}

std::string Folder() { return Storage::PersistentDataPath() + "/" + kFolderName; }

std::string DefaultPath(int levelNumber, Format format) {
    return Folder() + "/level_" + std::to_string(levelNumber) + (format == Format::Stl ? ".stl" : ".obj");
}

Status Write(const Piece& piece, const std::string& path, const SolidOptions& options, Destination destination) {
    auto format = FormatOf(path);
    if (!format) return Status::Fail(format.error());
    const PieceSolid solid = BuildPieceSolid(piece, options);
    if (solid.triangles.empty()) return Status::Fail("level " + std::to_string(piece.LevelNumber) + "'s piece has no wood");
    // One choice serves both files of an OBJ export, so they go out the same way.
    const auto write = destination == Destination::NamedByPlayer ? Storage::WriteOutput : Storage::WriteAllText;
    if (format.value() == Format::Stl)
        return write(path, Stl(solid, "Spindle level " + std::to_string(piece.LevelNumber)));
    const std::filesystem::path mtl = std::filesystem::path(path).replace_extension(".mtl");
    // The material goes first, so a failure here leaves no new OBJ naming a file that was not
    // written. For "out/cup.obj" this is "out/cup.mtl", named in the OBJ as "cup.mtl".
    if (Status s = write(mtl.string(), Mtl(solid)); !s) return s;
    return write(path, Obj(solid, mtl.filename().string()));
}

}  // namespace PieceExport

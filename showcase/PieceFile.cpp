/*
 * Turns a piece into the JSON text of one shelf file and back. Serialize leaves out the optional
 * parts that are empty, and Parse takes a missing one as empty. Parse checks each value before it
 * keeps it and stops at the first problem with a message; its helpers fill the piece as they go
 * and return an empty string for success, so a half-filled piece is dropped with the failure. The
 * profile is read before the other per-cell lists, because its length is the size they must have.
 */
#include "showcase/PieceFile.h"

#include <cmath>
#include <cstdio>

#include "data/DataJson.h"

namespace {

// Parse opens its message for a newer file with this, and IsLaterVersion looks for it there. No
// other failure may start with it, or a broken file would pass for a later version's.
constexpr const char* kLaterVersion = "version ";
// Farther than this from the window's corner a pointer is a broken file.
constexpr double kMaxCoordinate = 100000;
// Bounds a single number in the file: a run's length, an event's distance from the last, a
// time-lapse step's frame. The replay as a whole is held to the smaller kMaxReplayFrames.
constexpr long long kMaxFrames = 10'000'000;
// A species' ID is a short word; a longer "Wood" is not one.
constexpr std::size_t kMaxWoodName = 64;

// Widening loses nothing: 0.1f becomes the double 0.10000000149011612, which narrows back to the
// same float.
double Exact(float value) { return static_cast<double>(value); }

// Seven characters and the terminator fill the buffer exactly. The digits must be lower case, as
// ReadPaint takes no others: {255, 128, 0} gives "#ff8000".
std::string PaintText(const PaintColor& c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c[0], c[1], c[2]);
    return hex;
}

// On false, out may already hold the first channels, so the caller must not use it.
bool ReadPaint(const OrderedJson& value, PaintColor& out) {
    if (!value.is_string()) return false;
    const std::string text = value.get<std::string>();
    if (text.size() != 7 || text[0] != '#') return false;
    for (int i = 0; i < 3; ++i) {
        unsigned byte = 0;
        for (int d = 0; d < 2; ++d) {
            // Digit d of channel i is at 1 + 2 * i + d. In "#ff8000" the second channel reads
            // places 3 and 4, "80", which is 8 * 16 + 0 = 128.
            const char ch = text[static_cast<std::size_t>(1 + 2 * i + d)];
            int digit = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10 : -1;
            if (digit < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(digit);
        }
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(byte);
    }
    return true;
}

// These letters are the file format: ParseReplay compares against the same ones, so a change here
// needs one there and would stop older files from reading.
const char* KindCode(ReplayEvent::Kind kind) {
    switch (kind) {
        case ReplayEvent::Kind::PointerDown: return "d";
        case ReplayEvent::Kind::PointerMove: return "m";
        case ReplayEvent::Kind::PointerUp: return "u";
        case ReplayEvent::Kind::Key: return "k";
    }
    return "m";
}

OrderedJson SerializeReplay(const PieceReplay& replay) {
    OrderedJson out = OrderedJson::object();
    out["Screen"] = {replay.screenWidth, replay.screenHeight};
    OrderedJson times = OrderedJson::array();
    // The step is the run's length, at least 1, so the loop always moves on. Times of 0.25, 0.25,
    // 0.5 become [0.25, 2], [0.5, 1]. Only exactly equal floats share a run, which lets the reader
    // restore each one unchanged.
    for (std::size_t i = 0; i < replay.frameTimes.size();) {
        std::size_t run = 1;
        while (i + run < replay.frameTimes.size() && replay.frameTimes[i + run] == replay.frameTimes[i]) ++run;
        times.push_back({Exact(replay.frameTimes[i]), run});
        i += run;
    }
    out["FrameTimes"] = std::move(times);
    OrderedJson events = OrderedJson::array();
    // Starting from 0 makes the first entry the event's own frame, at least 1 as frames count from
    // 1. Events on frames 1, 5 and 5 are stored as 1, 4 and 0.
    long long previous = 0;
    for (const ReplayEvent& e : replay.events) {
        OrderedJson entry = {e.frame - previous, KindCode(e.kind)};
        // A key entry has three values and a pointer entry four; ParseReplay insists on these
        // sizes.
        if (e.kind == ReplayEvent::Kind::Key) {
            entry.push_back(e.key);
        } else {
            entry.push_back(Exact(e.x));
            entry.push_back(Exact(e.y));
        }
        events.push_back(std::move(entry));
        previous = e.frame;
    }
    out["Events"] = std::move(events);
    out["Preferences"] = replay.preferences;
    return out;
}

// The type is tested first, so a string or a fraction is turned down before its value is read as
// an integer.
bool IsWhole(const OrderedJson& v, long long low, long long high) {
    return v.is_number_integer() && v.get<long long>() >= low && v.get<long long>() <= high;
}

bool IsFiniteNumber(const OrderedJson& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// Returns an empty string when all is well, otherwise what is wrong. The frame times must be read
// before the events, since each event's frame is checked against how many there are.
std::string ParseReplay(const OrderedJson& in, PieceReplay& out) {
    if (!in.is_object()) return "\"Replay\" is " + DataJson::Describe(in) + ", not an object";
    const auto screen = in.find("Screen");
    if (screen == in.end() || !screen->is_array() || screen->size() != 2 || !IsWhole((*screen)[0], 64, 8192) ||
        !IsWhole((*screen)[1], 64, 8192))
        return "\"Replay\" needs a \"Screen\" of two sizes from 64 to 8192 pixels";
    out.screenWidth = (*screen)[0].get<int>();
    out.screenHeight = (*screen)[1].get<int>();
    const auto times = in.find("FrameTimes");
    if (times == in.end() || !times->is_array()) return "\"Replay\" needs \"FrameTimes\" as a list";
    for (const OrderedJson& run : *times) {
        // Checked as the float it is kept as: a tiny positive time would
        // become 0, and the piece would not read back once written.
        if (!run.is_array() || run.size() != 2 || !IsFiniteNumber(run[0]) || !(run[0].get<float>() > 0) ||
            run[0].get<double>() > 1 || !IsWhole(run[1], 1, kMaxFrames))
            return "a run of \"FrameTimes\" is not [seconds up to 1, frames]";
        // Checked before the frames are spread out, so a claim costs no memory.
        if (out.frameTimes.size() + run[1].get<std::size_t>() > static_cast<std::size_t>(PieceFile::kMaxReplayFrames))
            return "the replay is longer than " + std::to_string(PieceFile::kMaxReplayFrames) +
                   " frames, more than a piece keeps";
        // Spreads the run out again: [0.25, 3] appends 0.25 three times.
        out.frameTimes.insert(out.frameTimes.end(), run[1].get<std::size_t>(), run[0].get<float>());
    }
    const auto events = in.find("Events");
    if (events == in.end() || !events->is_array()) return "\"Replay\" needs \"Events\" as a list";
    long long frame = 0;
    for (std::size_t i = 0; i < events->size(); ++i) {
        const OrderedJson& e = (*events)[i];
        const std::string where = "replay event " + std::to_string(i + 1);
        // The first event may not be 0 frames on, as there is no frame 0; later ones may, since a
        // frame can hold several events. No distance is negative, so the events stay in frame
        // order.
        if (!e.is_array() || e.size() < 3 || !IsWhole(e[0], i == 0 ? 1 : 0, kMaxFrames) || !e[1].is_string())
            return where + " is not [frames since the last, kind, ...]";
        // Undoes the differences: 1, 4, 0 become frames 1, 5, 5. The check below runs after each
        // addition, so the sum stays small however many events a file lists.
        frame += e[0].get<long long>();
        if (frame > out.frames()) return where + " is after the replay's last frame";
        ReplayEvent event;
        event.frame = frame;
        const std::string kind = e[1].get<std::string>();
        if (kind == "k") {
            // An empty key name is refused along with a missing one.
            if (e.size() != 3 || !e[2].is_string() || e[2].get<std::string>().empty()) return where + " names no key";
            event.kind = ReplayEvent::Kind::Key;
            event.key = e[2].get<std::string>();
        } else {
            if (kind == "d")
                event.kind = ReplayEvent::Kind::PointerDown;
            else if (kind == "m")
                event.kind = ReplayEvent::Kind::PointerMove;
            else if (kind == "u")
                event.kind = ReplayEvent::Kind::PointerUp;
            else
                return where + " is of an unknown kind " + e[1].dump();
            // The size is tested before the third and fourth values are touched. The limit works
            // on both sides of 0, so a pointer somewhat outside the window still reads.
            if (e.size() != 4 || !IsFiniteNumber(e[2]) || !IsFiniteNumber(e[3]) ||
                std::fabs(e[2].get<double>()) > kMaxCoordinate || std::fabs(e[3].get<double>()) > kMaxCoordinate)
                return where + " needs an x and a y in the window";
            event.x = e[2].get<float>();
            event.y = e[3].get<float>();
        }
        out.events.push_back(std::move(event));
    }
    // A replay without preferences is accepted and keeps the empty object it started with.
    if (const auto prefs = in.find("Preferences"); prefs != in.end()) {
        if (!prefs->is_object()) return "\"Preferences\" of the replay is not an object";
        out.preferences = *prefs;
    }
    return {};
}

// Two digits per byte, the high one first: 0 and 171 become "00ab". Lower case, as ReadHex
// expects.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Appends to out, so the caller passes an empty list. The odd length is refused first because the
// loop reads the digits in pairs and would run past the last one.
bool ReadHex(const std::string& text, std::vector<std::uint8_t>& out) {
    if (text.size() % 2) return false;
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = digit(text[i]), lo = digit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out.push_back(static_cast<std::uint8_t>(hi * 16 + lo));
    }
    return true;
}

// Returns an empty string or the problem, like ParseReplay. The cell count comes from the profile,
// so each step describes the same cells as the finished piece.
std::string ParseTurning(const OrderedJson& in, std::size_t cells, std::vector<TurningStep>& out) {
    if (!in.is_array()) return "\"Turning\" is " + DataJson::Describe(in) + ", not a list";
    long long previous = 0;
    for (const OrderedJson& step : in) {
        TurningStep parsed;
        // The order of the tests matters: the shape and types come first, then ReadHex fills the
        // radii, and only then can their number be compared with the cells.
        if (!step.is_array() || step.size() != 2 || !IsWhole(step[0], previous, kMaxFrames) || !step[1].is_string() ||
            !ReadHex(step[1].get<std::string>(), parsed.radii) || parsed.radii.size() != cells)
            return "a step of \"Turning\" is not [frame, one hex byte per cell], in frame order";
        // This frame becomes the lowest the next step may have: frames 30, 60, 60 pass, while 30,
        // 60, 45 fail at the third.
        parsed.frame = previous = step[0].get<long long>();
        out.push_back(std::move(parsed));
    }
    return {};
}

}  // namespace

namespace PieceFile {

// Writes what Parse reads, so a key or a form changed here must change there too. The values are
// not checked: a piece outside Parse's limits would be written but not read back.
std::string Serialize(const Piece& piece) {
    OrderedJson out = OrderedJson::object();
    out["Version"] = Piece::kVersion;
    out["LevelNumber"] = piece.LevelNumber;
    out["Stars"] = piece.Stars;
    out["Percentage"] = Exact(piece.Percentage);
    OrderedJson profile = OrderedJson::array();
    for (float r : piece.Profile) profile.push_back(Exact(r));
    out["Profile"] = std::move(profile);
    out["Polish"] = piece.Polish;
    OrderedJson paint = OrderedJson::array();
    for (const PaintColor& c : piece.Paint) paint.push_back(PaintText(c));
    out["Paint"] = std::move(paint);
    // From here on the keys are optional: an empty part gets no key at all, and Parse then leaves
    // it empty, so the piece comes back the same.
    if (!piece.Wood.empty()) out["Wood"] = piece.Wood;
    if (!piece.Replay.empty()) out["Replay"] = SerializeReplay(piece.Replay);
    if (!piece.Turning.empty()) {
        OrderedJson turning = OrderedJson::array();
        for (const TurningStep& step : piece.Turning) turning.push_back({step.frame, Hex(step.radii)});
        out["Turning"] = std::move(turning);
    }
    if (!piece.Target.empty()) {
        OrderedJson target = OrderedJson::array();
        for (float r : piece.Target) target.push_back(Exact(r));
        out["Target"] = std::move(target);
    }
    // Without an indent the text is a single line, which keeps the long lists small.
    return out.dump();
}

Result<Piece> Parse(const std::string& text) {
    using R = Result<Piece>;
    // A blank file gets a plain message here, not a syntax error from the JSON reader.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return R::Fail("the file is empty");
    auto parsed = ParseJson(text);
    if (!parsed) return R::Fail(parsed.error());
    const OrderedJson& root = parsed.value();
    if (!root.is_object()) return R::Fail("it holds " + DataJson::Describe(root) + " instead of a piece");
    // The version is judged before the other fields: a later format may have changed them, and a
    // complaint about one would make the file look broken and not merely newer.
    int version = 0;
    if (std::string problem = DataJson::ReadInt(root, "Version", version); !problem.empty()) return R::Fail(problem);
    if (version > Piece::kVersion)
        return R::Fail(kLaterVersion + std::to_string(version) + " is newer than this game's " +
                       std::to_string(Piece::kVersion));
    // Versions start at 1, so 0 and negative numbers belong to no format.
    if (version < 1) return R::Fail("\"Version\" is " + std::to_string(version) + ", not a shelf version");
    Piece piece;
    if (std::string problem = DataJson::ReadInt(root, "LevelNumber", piece.LevelNumber); !problem.empty())
        return R::Fail(problem);
    if (std::string problem = DataJson::ReadInt(root, "Stars", piece.Stars); !problem.empty()) return R::Fail(problem);
    if (piece.Stars < 0 || piece.Stars > 3) return R::Fail("\"Stars\" is " + std::to_string(piece.Stars) + ", not 0 to 3");
    const auto percentage = root.find("Percentage");
    // The missing key must be tested first, as the end iterator may not be dereferenced.
    if (percentage == root.end() || !IsFiniteNumber(*percentage) || percentage->get<double>() < 0 ||
        percentage->get<double>() > 100)
        return R::Fail("\"Percentage\" should be a number from 0 to 100");
    piece.Percentage = percentage->get<float>();

    const auto profile = root.find("Profile");
    // The size is limited before any radius is copied. With at least two cells, the lists that
    // must match it are not empty either.
    if (profile == root.end() || !profile->is_array() || profile->size() < 2 || profile->size() > kMaxCells)
        return R::Fail("\"Profile\" should be a list of 2 to " + std::to_string(kMaxCells) + " radii");
    for (const OrderedJson& r : *profile) {
        if (!IsFiniteNumber(r) || r.get<double>() < 0 || r.get<double>() > 1)
            return R::Fail("\"Profile\" holds " + r.dump() + ", not a radius from 0 to 1");
        piece.Profile.push_back(r.get<float>());
    }
    // The one size for all that follows: polish, paint, each time-lapse step and the target must
    // have this many cells, so code that walks them together can use one index.
    const std::size_t cells = piece.Profile.size();
    const auto polish = root.find("Polish");
    if (polish == root.end() || !polish->is_array() || polish->size() != cells)
        return R::Fail("\"Polish\" should hold one value per cell (" + std::to_string(cells) + ")");
    for (const OrderedJson& p : *polish) {
        // The range is checked before the value is narrowed to a byte, where 256 would turn into
        // 0.
        if (!IsWhole(p, 0, 255)) return R::Fail("\"Polish\" holds " + p.dump() + ", not 0 to 255");
        piece.Polish.push_back(p.get<std::uint8_t>());
    }
    const auto paint = root.find("Paint");
    if (paint == root.end() || !paint->is_array() || paint->size() != cells)
        return R::Fail("\"Paint\" should hold one colour per cell (" + std::to_string(cells) + ")");
    for (const OrderedJson& c : *paint) {
        PaintColor colour{};
        if (!ReadPaint(c, colour)) return R::Fail("\"Paint\" holds " + c.dump() + ", not a colour \"#rrggbb\"");
        piece.Paint.push_back(colour);
    }
    // An optional part may be missing, but one that is there and wrong fails the whole piece.
    if (const auto replay = root.find("Replay"); replay != root.end())
        if (std::string problem = ParseReplay(*replay, piece.Replay); !problem.empty()) return R::Fail(problem);
    if (const auto wood = root.find("Wood"); wood != root.end()) {
        // An empty name passes and means the same as no key.
        if (!wood->is_string() || wood->get<std::string>().size() > kMaxWoodName)
            return R::Fail("\"Wood\" should name a wood species");
        piece.Wood = wood->get<std::string>();
    }
    if (const auto turning = root.find("Turning"); turning != root.end())
        if (std::string problem = ParseTurning(*turning, cells, piece.Turning); !problem.empty()) return R::Fail(problem);
    // The target follows the profile's rules, one radius from 0 to 1 per cell, so the two can be
    // compared cell by cell.
    if (const auto target = root.find("Target"); target != root.end()) {
        if (!target->is_array() || target->size() != cells)
            return R::Fail("\"Target\" should hold one radius per cell (" + std::to_string(cells) + ")");
        for (const OrderedJson& r : *target) {
            if (!IsFiniteNumber(r) || r.get<double>() < 0 || r.get<double>() > 1)
                return R::Fail("\"Target\" holds " + r.dump() + ", not a radius from 0 to 1");
            piece.Target.push_back(r.get<float>());
        }
    }
    return R::Ok(std::move(piece));
}

// Searching backwards from place 0 tests only the start of the text. "version 2 is newer than this
// game's 1" matches; the message for version 0 opens with a quotation mark and does not.
bool IsLaterVersion(const std::string& parseError) { return parseError.rfind(kLaterVersion, 0) == 0; }

}  // namespace PieceFile

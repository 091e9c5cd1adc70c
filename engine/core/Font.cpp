#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/log.h"
#include "platform/storage.h"
#include "platform/ui.h"

// Reads the few TrueType tables that text layout needs: head (units per em),
// hhea (ascent, descent, line gap), hmtx (advance widths) and cmap (code
// point to glyph, formats 4 and 12). Outlines are left to the rasteriser.
namespace {

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& b) : b_(b) {}
    bool Has(std::size_t at, std::size_t n) const { return at + n <= b_.size(); }
    std::uint16_t U16(std::size_t at) const { return Has(at, 2) ? std::uint16_t(b_[at] << 8 | b_[at + 1]) : 0; }
    std::int16_t S16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
    std::uint32_t U32(std::size_t at) const {
        return Has(at, 4) ? (std::uint32_t(b_[at]) << 24 | std::uint32_t(b_[at + 1]) << 16 |
                             std::uint32_t(b_[at + 2]) << 8 | b_[at + 3])
                          : 0;
    }

private:
    const std::vector<std::uint8_t>& b_;
};

constexpr float kFallbackAdvance = 0.55f;  // em, for a missing font file

}  // namespace

bool Font::ParseTrueType(const std::vector<std::uint8_t>& bytes) {
    Reader r(bytes);
    if (!r.Has(0, 12)) return false;
    std::map<std::string, std::uint32_t> tables;
    int count = r.U16(4);
    for (int i = 0; i < count; ++i) {
        std::size_t at = 12 + 16 * static_cast<std::size_t>(i);
        if (!r.Has(at, 16)) return false;
        std::string tag(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4);
        tables[tag] = r.U32(at + 8);
    }
    for (const char* needed : {"head", "hhea", "hmtx", "cmap"})
        if (!tables.count(needed)) return false;
    std::uint32_t head = tables["head"], hhea = tables["hhea"], hmtx = tables["hmtx"], cmap = tables["cmap"];
    unitsPerEm_ = r.U16(head + 18);
    if (unitsPerEm_ <= 0) return false;
    ascent_ = r.S16(hhea + 4) / unitsPerEm_;
    descent_ = -r.S16(hhea + 6) / unitsPerEm_;
    lineGap_ = r.S16(hhea + 8) / unitsPerEm_;
    int metrics = r.U16(hhea + 34);
    advances_.clear();
    for (int i = 0; i < metrics; ++i) advances_.push_back(r.U16(hmtx + 4 * static_cast<std::uint32_t>(i)));

    // Prefer the full Unicode subtable (format 12), then the BMP one (format 4).
    std::uint32_t best = 0;
    int bestFormat = 0;
    int subtables = r.U16(cmap + 2);
    for (int i = 0; i < subtables; ++i) {
        std::uint32_t rec = cmap + 4 + 8 * static_cast<std::uint32_t>(i);
        std::uint32_t offset = cmap + r.U32(rec + 4);
        int format = r.U16(offset);
        if ((format == 12 && bestFormat != 12) || (format == 4 && bestFormat == 0)) {
            best = offset;
            bestFormat = format;
        }
    }
    cmap_.clear();
    if (bestFormat == 12) {
        std::uint32_t groups = r.U32(best + 12);
        for (std::uint32_t g = 0; g < groups && g < 100000; ++g) {
            std::uint32_t at = best + 16 + 12 * g;
            std::uint32_t start = r.U32(at), end = r.U32(at + 4), glyph = r.U32(at + 8);
            for (std::uint32_t c = start; c <= end && c - start < 70000; ++c)
                cmap_.emplace_back(static_cast<char32_t>(c), static_cast<std::uint16_t>(glyph + (c - start)));
        }
    } else if (bestFormat == 4) {
        int segments = r.U16(best + 6) / 2;
        std::uint32_t ends = best + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                      ranges = deltas + 2 * segments;
        for (int s = 0; s < segments; ++s) {
            std::uint32_t so = 2 * static_cast<std::uint32_t>(s);
            std::uint16_t end = r.U16(ends + so), start = r.U16(starts + so), rangeOffset = r.U16(ranges + so);
            std::int16_t delta = r.S16(deltas + so);
            for (std::uint32_t c = start; c <= end && c != 0xFFFF; ++c) {
                std::uint16_t glyph;
                if (rangeOffset == 0) {
                    glyph = static_cast<std::uint16_t>(c + delta);
                } else {
                    std::uint32_t at = ranges + so + rangeOffset + 2 * (c - start);
                    glyph = r.U16(at);
                    if (glyph) glyph = static_cast<std::uint16_t>(glyph + delta);
                }
                if (glyph) cmap_.emplace_back(static_cast<char32_t>(c), glyph);
            }
        }
    }
    std::sort(cmap_.begin(), cmap_.end());
    return !advances_.empty() && !cmap_.empty();
}

bool Font::HasGlyph(char32_t codepoint) const {
    auto it = std::lower_bound(cmap_.begin(), cmap_.end(), std::make_pair(codepoint, std::uint16_t(0)));
    return it != cmap_.end() && it->first == codepoint;
}

float Font::Advance(char32_t codepoint, float pixelSize) const {
    if (advances_.empty()) return kFallbackAdvance * pixelSize;
    std::uint16_t glyph = 0;  // .notdef for what the font lacks
    auto it = std::lower_bound(cmap_.begin(), cmap_.end(), std::make_pair(codepoint, std::uint16_t(0)));
    if (it != cmap_.end() && it->first == codepoint) glyph = it->second;
    std::uint16_t units = glyph < advances_.size() ? advances_[glyph] : advances_.back();
    return units / unitsPerEm_ * pixelSize;
}

std::shared_ptr<Font> Font::Load(const std::string& relativePath) {
    static std::map<std::string, std::shared_ptr<Font>> cache;
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
    auto font = std::make_shared<Font>();
    font->name = relativePath;
    std::string path = Storage::AssetPath(relativePath);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (relativePath.find("..") == std::string::npos && !bytes.empty() && font->ParseTrueType(bytes)) {
        font->path_ = path;
    } else {
        Debug::LogError("Font " + relativePath + " is missing or not a TrueType font; text uses fixed metrics and " +
                        "draws nothing in the window");
        *font = Font();
        font->name = relativePath;
    }
    cache[relativePath] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() { return Load("fonts/DejaVuSans.ttf"); }

#pragma once
// Glyphs rasterised by SDL_ttf into one 8-bit alpha texture, cached by font
// file, pixel size and code point. A glyph is rasterised once; when the
// atlas is full it is cleared and refilled (generation() changes, so cached
// text quads know to rebuild). Each font file is opened once and set to the
// size a glyph asks for: a face per size would hold the file's tables and
// SDL_ttf's glyph cache once for every size that text animates through.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/texture.h"

typedef struct _TTF_Font TTF_Font;

class GlyphAtlas {
public:
    struct Glyph {
        Rect uv;       // in the atlas, 0..1
        float width = 0, height = 0;  // pixels
        float left = 0;  // from the pen to the bitmap's left edge
        float top = 0;   // from the baseline up to the bitmap's top edge
        bool empty = true;
    };
    static constexpr int kSize = 1024;

    GlyphAtlas();
    ~GlyphAtlas();
    const Glyph* Find(const std::string& fontPath, int pixelSize, char32_t codepoint);
    Texture2D& texture() { return *texture_; }
    std::uint64_t generation() const { return generation_; }
    std::uint64_t rasterCount() const { return rasterCount_; }
    // Forgets every glyph and closes the fonts (on low memory); they come
    // back as text asks for them. Returns how many glyphs went.
    std::size_t Drop();
    // Font files open now.
    std::size_t openFonts() const { return fonts_.size(); }

private:
    TTF_Font* OpenFont(const std::string& path, int pixelSize);
    void Clear();
    std::shared_ptr<Texture2D> texture_;
    struct Face {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
    };
    std::map<std::string, Face> fonts_;
    // Looked up without a copy of the font's path (std::less<>): the banner asks every frame.
    std::map<std::tuple<std::string, int, char32_t>, Glyph, std::less<>> glyphs_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    std::uint64_t generation_ = 1;
    std::uint64_t rasterCount_ = 0;
};

/*
 * Rasterises glyphs on first request and packs them in rows into one square alpha texture, from
 * its top down. Find answers from the map when it can; otherwise it opens or resizes the font,
 * renders the glyph, copies its alpha in at the pen and records where it went. When no room is
 * left, Clear empties the map and the texture together and raises the generation, which ends the
 * life of every Glyph pointer handed out before.
 */
#include "engine/sdl/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

#include "platform/log.h"

GlyphAtlas::GlyphAtlas() : texture_(std::make_shared<Texture2D>(kSize, kSize, TextureFormat::Alpha8)) {
    texture_->name = "glyph atlas";
    if (!TTF_WasInit() && TTF_Init() != 0) Debug::LogError(std::string("SDL_ttf does not start: ") + TTF_GetError());
}

GlyphAtlas::~GlyphAtlas() {
    for (auto& [path, face] : fonts_)
        if (face.font) TTF_CloseFont(face.font);
}

TTF_Font* GlyphAtlas::OpenFont(const std::string& path, int pixelSize) {
    auto it = fonts_.find(path);
    if (it == fonts_.end()) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) Debug::LogError("SDL_ttf cannot open " + path + ": " + TTF_GetError() + "; its text is not drawn");
        // A failed open is stored too, as a null font, so the file is not tried and logged again
        // for each glyph until Drop empties the map.
        return (fonts_[path] = Face{font, pixelSize}).font;
    }
    Face& face = it->second;
    if (face.font && face.pixelSize != pixelSize) {
        if (TTF_SetFontSize(face.font, pixelSize) != 0) {
            Debug::LogError("SDL_ttf cannot size " + path + " to " + std::to_string(pixelSize) + ": " + TTF_GetError());
            return nullptr;
        }
        // Set only once the resize has worked, so a failed one is tried again.
        face.pixelSize = pixelSize;
    }
    return face.font;
}

void GlyphAtlas::Clear() {
    glyphs_.clear();
    std::fill(texture_->RawPixel(0, 0), texture_->RawPixel(0, 0) + kSize * kSize, 0);
    penX_ = penY_ = rowHeight_ = 0;
    texture_->Apply();
    ++generation_;
}

std::size_t GlyphAtlas::Drop() {
    // Counted first, as Clear empties the map.
    std::size_t count = glyphs_.size();
    Clear();
    for (auto& [path, face] : fonts_)
        if (face.font) TTF_CloseFont(face.font);
    fonts_.clear();
    return count;
}

const GlyphAtlas::Glyph* GlyphAtlas::Find(const std::string& fontPath, int pixelSize, char32_t codepoint) {
    if (auto it = glyphs_.find(std::forward_as_tuple(fontPath, pixelSize, codepoint)); it != glyphs_.end())
        return &it->second;
    auto key = std::make_tuple(fontPath, pixelSize, codepoint);
    Glyph glyph;
    TTF_Font* font = fontPath.empty() ? nullptr : OpenFont(fontPath, pixelSize);
    // Blanks and failures are cached as empty glyphs, so later lookups stop at the map.
    if (!font || codepoint == U' ' || codepoint == U'\t') return &(glyphs_[key] = glyph);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A glyph that cannot fit the atlas is never rasterised: its bitmap
    // would be thrown away, and a font whose outlines dwarf its size would
    // cost a bitmap of millions of pixels for every glyph it is asked for.
    if (TTF_GlyphMetrics32(font, static_cast<Uint32>(codepoint), &minx, &maxx, &miny, &maxy, &advance) != 0 ||
        maxx - minx + 1 > kSize || maxy - miny + 1 > kSize || TTF_FontHeight(font) + 1 > kSize)
        return &(glyphs_[key] = glyph);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(codepoint), SDL_Color{255, 255, 255, 255});
    ++rasterCount_;
    if (!rendered) return &(glyphs_[key] = glyph);
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!surface) return &(glyphs_[key] = glyph);
    int w = surface->w, h = surface->h;
    if (w + 1 > kSize || h + 1 > kSize) {
        SDL_FreeSurface(surface);
        return &(glyphs_[key] = glyph);
    }
    // One pixel is kept free after each glyph and row: at pen 1000 a glyph 30 wide gives 1031,
    // past 1024, so it starts the next row.
    if (penX_ + w + 1 > kSize) {
        penX_ = 0;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    if (penY_ + h + 1 > kSize) {
        SDL_FreeSurface(surface);
        Clear();
        // Recurses at most once: the pen is back at 0, and the size check above has shown that the
        // glyph fits an empty atlas.
        return Find(fontPath, pixelSize, codepoint);
    }
    // Surface rows run top-down; texture rows count from the bottom.
    SDL_LockSurface(surface);
    for (int y = 0; y < h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        // With penY_ at 0, a glyph 20 high fills texture rows 1023 down to 1004, and ApplyRows
        // gets 1004 and 20.
        int ty = kSize - 1 - (penY_ + y);
        std::uint8_t* out = texture_->RawPixel(penX_, ty);
        for (int x = 0; x < w; ++x) out[x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    texture_->ApplyRows(kSize - penY_ - h, h);
    float k = 1.0f / kSize;
    glyph.uv = {penX_ * k, (kSize - penY_ - h) * k, w * k, h * k};
    glyph.width = static_cast<float>(w);
    glyph.height = static_cast<float>(h);
    // A minx of -2 gives -2, one of 3 gives 0.
    glyph.left = static_cast<float>(std::min(0, minx));
    glyph.top = static_cast<float>(TTF_FontAscent(font));
    glyph.empty = false;
    penX_ += w + 1;
    rowHeight_ = std::max(rowHeight_, h);
    return &(glyphs_[key] = glyph);
}

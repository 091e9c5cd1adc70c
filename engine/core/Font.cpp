#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/storage.h"
#include "platform/ui.h"

// Text metrics come from FreeType, the library SDL_ttf draws with, so what
// headless layout measures is what the window shows. Advances are the
// unhinted ones, in em, scaled linearly to any size.
namespace {

constexpr float kFallbackAdvance = 0.55f;  // em, for a font that did not load
constexpr const char* kDefaultFont = "fonts/DejaVuSans.ttf";

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) {
            Debug::LogError("FreeType does not start; text uses fixed metrics");
            return static_cast<FT_Library>(nullptr);
        }
        return lib;
    }();
    return library;
}

FT_Face Face(const std::shared_ptr<void>& face) { return static_cast<FT_Face>(face.get()); }

}  // namespace

Font::FaceCheck Font::OpenFace(const std::string& path, std::string& problem) {
    FT_Library library = Library();
    if (!library) {
        problem = "FreeType is not available";
        return FaceCheck::Unreadable;
    }
    FT_Face face = nullptr;
    if (FT_Error error = FT_New_Face(library, path.c_str(), 0, &face); error != 0) {
        const char* text = FT_Error_String(error);
        problem = std::string("FreeType cannot open it (") + (text ? text : "error " + std::to_string(error)) + ")";
        return FaceCheck::Unreadable;
    }
    face_ = std::shared_ptr<void>(face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        problem = "it is not a scalable font";
        return FaceCheck::Unreadable;
    }
    const float em = static_cast<float>(face->units_per_EM);
    // The glyph box, the line and the widest advance as the font declares
    // them: a text font's are a few em (a maths font's up to 5); past
    // kMaxEmSpan every glyph would be rasterised far larger than the text.
    const float span = std::max({static_cast<float>(face->bbox.xMax - face->bbox.xMin),
                                 static_cast<float>(face->bbox.yMax - face->bbox.yMin),
                                 static_cast<float>(face->ascender - face->descender),
                                 std::fabs(static_cast<float>(face->ascender)),
                                 std::fabs(static_cast<float>(face->descender)),
                                 std::fabs(static_cast<float>(face->height)),
                                 static_cast<float>(face->max_advance_width)}) / em;
    if (!(span <= kMaxEmSpan)) {
        char said[160];
        std::snprintf(said, sizeof said, "its glyphs span up to %.0f em at its %u units per em, more than the %.0f em of any text font",
                      static_cast<double>(span), static_cast<unsigned>(face->units_per_EM), static_cast<double>(kMaxEmSpan));
        problem = said;
        face_.reset();
        return FaceCheck::Oversized;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);  // a font without one maps nothing: every glyph is .notdef
    ascent_ = static_cast<float>(face->ascender) / em;
    descent_ = -static_cast<float>(face->descender) / em;
    lineGap_ = static_cast<float>(face->height - (face->ascender - face->descender)) / em;
    return FaceCheck::Usable;
}

bool Font::HasGlyph(char32_t codepoint) const {
    return face_ && FT_Get_Char_Index(Face(face_), static_cast<FT_ULong>(codepoint)) != 0;
}

float Font::Advance(char32_t codepoint, float pixelSize) const {
    if (!face_) return kFallbackAdvance * pixelSize;
    auto it = advances_.find(codepoint);
    if (it == advances_.end()) {
        FT_Face face = Face(face_);
        // What the font lacks is drawn as its .notdef glyph, index 0.
        FT_UInt glyph = FT_Get_Char_Index(face, static_cast<FT_ULong>(codepoint));
        FT_Fixed units = 0;
        float em = kFallbackAdvance;
        // Held within the span the font's header may declare: a font can
        // declare modest sizes and still give one glyph an advance of
        // thousands of em.
        if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units) == 0)
            em = std::clamp(static_cast<float>(units) / static_cast<float>(face->units_per_EM), 0.0f, kMaxEmSpan);
        it = advances_.emplace(codepoint, em).first;
    }
    return it->second * pixelSize;
}

std::shared_ptr<Font> Font::Load(const std::string& relativePath) {
    // Failed fonts are cached too: a font that does not load is reported once,
    // not on every frame that lays out text with it.
    struct FontCache {
        std::map<std::string, std::shared_ptr<Font>> byPath;
    };
    auto& cache = Application::RunState<FontCache>().byPath;
    if (auto it = cache.find(relativePath); it != cache.end()) return it->second;
    auto font = std::make_shared<Font>();
    font->name = relativePath;
    std::string path = Storage::AssetPath(relativePath);
    std::string problem;
    FaceCheck check = FaceCheck::Unreadable;
    if (relativePath.find("..") != std::string::npos)
        problem = "it lies outside the asset folder";
    else if (!Storage::FileExists(path))
        problem = "there is no such file";
    else if ((check = font->OpenFace(path, problem)) == FaceCheck::Usable)
        font->path_ = path;
    if (check == FaceCheck::Oversized && relativePath != kDefaultFont) {
        std::shared_ptr<Font> fallback = Default();
        Debug::LogError("Font " + relativePath + " does not load: " + problem + "; its text uses the default font " +
                        kDefaultFont + " instead");
        *font = *fallback;
        font->name = relativePath;
    } else if (font->path_.empty()) {
        Debug::LogError("Font " + relativePath + " does not load: " + problem +
                        "; text uses fixed metrics and draws nothing in the window");
        *font = Font();
        font->name = relativePath;
    }
    cache[relativePath] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() { return Load(kDefaultFont); }

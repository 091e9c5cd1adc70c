#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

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

bool Font::OpenFace(const std::string& path, std::string& problem) {
    FT_Library library = Library();
    if (!library) {
        problem = "FreeType is not available";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_Error error = FT_New_Face(library, path.c_str(), 0, &face); error != 0) {
        const char* text = FT_Error_String(error);
        problem = std::string("FreeType cannot open it (") + (text ? text : "error " + std::to_string(error)) + ")";
        return false;
    }
    face_ = std::shared_ptr<void>(face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        problem = "it is not a scalable font";
        return false;
    }
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);  // a font without one maps nothing: every glyph is .notdef
    const float em = static_cast<float>(face->units_per_EM);
    ascent_ = static_cast<float>(face->ascender) / em;
    descent_ = -static_cast<float>(face->descender) / em;
    lineGap_ = static_cast<float>(face->height - (face->ascender - face->descender)) / em;
    return true;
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
        if (FT_Get_Advance(face, glyph, FT_LOAD_NO_SCALE, &units) == 0)
            em = static_cast<float>(units) / static_cast<float>(face->units_per_EM);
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
    if (relativePath.find("..") != std::string::npos)
        problem = "it lies outside the asset folder";
    else if (!Storage::FileExists(path))
        problem = "there is no such file";
    else if (font->OpenFace(path, problem))
        font->path_ = path;
    if (font->path_.empty()) {
        Debug::LogError("Font " + relativePath + " does not load: " + problem +
                        "; text uses fixed metrics and draws nothing in the window");
        *font = Font();
        font->name = relativePath;
    }
    cache[relativePath] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() { return Load("fonts/DejaVuSans.ttf"); }

#include "engine/sdl/GlCapabilities.h"

#include <cstring>
#include <string>

#include "engine/sdl/Gl.h"
#include "engine/sdl/GlContext.h"

namespace {

// Frame thread only, as every GL call.
unsigned g_askedIn = 0;  // the context generation the answer belongs to
IntIndices g_answer = IntIndices::Missing;
bool g_pretendMissing = false;

// Whether `name` is one of the space-separated names of the extension string.
bool HasExtension(const char* extensions, const std::string& name) {
    if (!extensions) return false;
    for (const char* at = std::strstr(extensions, name.c_str()); at; at = std::strstr(at + 1, name.c_str())) {
        const bool starts = at == extensions || at[-1] == ' ';
        const char end = at[name.size()];
        if (starts && (end == ' ' || end == '\0')) return true;
    }
    return false;
}

IntIndices Ask() {
    // "OpenGL ES 3.2 Mesa ...": the major version follows the prefix.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* prefix = "OpenGL ES ";
    if (version && std::strncmp(version, prefix, std::strlen(prefix)) == 0 && version[std::strlen(prefix)] >= '3')
        return IntIndices::Available;
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return HasExtension(extensions, "GL_OES_element_index_uint") ? IntIndices::Available : IntIndices::Missing;
}

}  // namespace

namespace GlCapabilities {

IntIndices IntIndicesOfContext() {
    if (g_pretendMissing) return IntIndices::Missing;
    if (g_askedIn != GlContext::Generation()) {
        g_answer = Ask();
        g_askedIn = GlContext::Generation();
    }
    return g_answer;
}

void PretendIntIndices(IntIndices answer) { g_pretendMissing = answer == IntIndices::Missing; }

}  // namespace GlCapabilities

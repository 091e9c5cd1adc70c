#include "engine/sdl/GlErrorCheck.h"

#include <cstdio>
#include <string>

#include "engine/sdl/Gl.h"
#include "platform/log.h"

namespace {

std::string ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        default: {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%04X", error);
            return hex;
        }
    }
}

}  // namespace

void GlErrorCheck::EndOfFrame(long long frame) {
    if (checks_ == GlErrorChecks::Off) return;
    // GL keeps one flag per kind of error; a few looks take them all (a
    // lost context may answer with an error on every look).
    GLenum first = GL_NO_ERROR;
    for (int look = 0; look < 8; ++look) {
        const GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        if (first == GL_NO_ERROR) first = error;
    }
    if (first == GL_NO_ERROR || logged_) return;
    logged_ = true;
    Debug::LogError("GL error " + ErrorName(first) + " in the drawing of frame " + std::to_string(frame) +
                    "; later GL errors are not logged");
}

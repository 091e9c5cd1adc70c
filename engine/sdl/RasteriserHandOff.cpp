/*
 * Recognises CPU rasterisers by their GL_RENDERER name, once at construction, and flushes on
 * HandOver only for those.
 */
#include "engine/sdl/RasteriserHandOff.h"

#include <array>

#include "engine/sdl/Gl.h"

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    // As Mesa and SwiftShader name themselves, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    constexpr std::array<std::string_view, 4> kNames{"llvmpipe", "softpipe", "SwiftShader", "swrast"};
    for (std::string_view name : kNames)
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

RasteriserHandOff::RasteriserHandOff() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // A null name, as when no context is current, counts as not software, so HandOver does
    // nothing.
    software_ = name && IsSoftwareRasteriser(name);
}

void RasteriserHandOff::HandOver() const {
    if (software_) glFlush();
}

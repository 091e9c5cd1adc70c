#pragma once
// On a software rasteriser (Mesa's llvmpipe and softpipe, SwiftShader) the
// draw calls only sort triangles into screen tiles; the pixels are filled by
// the rasteriser's own threads once the frame is flushed. The frame's first
// fill (the colour clear or a backdrop over the whole screen) touches every
// pixel: handed over at once, it is done by those threads while this one
// prepares the meshes, instead of after them. GPU drivers keep the frame in
// one piece: a flush mid-frame can cost a tiled GPU a store and reload of
// every tile.

#include <string_view>

// Whether the GL_RENDERER string names a rasteriser that runs on the CPU.
bool IsSoftwareRasteriser(std::string_view glRenderer);

class RasteriserHandOff {
public:
    // Asks the current context which rasteriser draws.
    RasteriserHandOff();
    // Lets a software rasteriser start on what is drawn so far.
    void HandOver() const;

private:
    bool software_ = false;
};

#pragma once
// A unit quad in the xy plane, centred on the origin, facing the camera
// (-z), with uvs 0..1 (row 0 of a texture at the bottom).

#include <memory>

#include "platform/render.h"

std::shared_ptr<Mesh> BuildQuadMesh();

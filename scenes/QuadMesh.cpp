#include "scenes/QuadMesh.h"

std::shared_ptr<Mesh> BuildQuadMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Quad";
    mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}});
    mesh->SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}});
    mesh->SetUV({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
    // Clockwise as the camera (x right, y up, looking +z) sees it: the front face.
    mesh->SetTriangles({0, 2, 1, 1, 2, 3});
    return mesh;
}

#pragma once
// Draws a shelf piece with the game's log mesh and wood shader: the mesh's
// rings moved to the piece's radii, the shader's profile row, polish and
// paint written from the piece, the grain turning slowly. A view of fewer
// cells than the piece shows each of its cells at the mean of the piece's
// cells it covers (the shelf's small pieces); the surface rows keep every cell.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/texture.h"
#include "showcase/Piece.h"

class PieceView : public Component {
public:
    // ---- scene data ----
    // The game's log mesh: radius 1, x from -1.5 to 1.5, made for _Cells cells.
    std::shared_ptr<Mesh> _BaseMesh;
    int _Cells = 256;
    std::shared_ptr<Texture2D> _Grain;
    // The grain of a piece's wood species by its ID (empty: the starting
    // wood), when the scene gives one; otherwise every piece shows _Grain.
    std::function<std::shared_ptr<Texture2D>(const std::string& wood)> _GrainOf;
    float _RotateSpeed = 0.15f;  // turns per second

    // Shows the piece: its wood, polish and paint.
    void Show(const Piece& piece);
    // Shows only a shape (a step of the time-lapse), unpolished and unpainted
    // unless `surface` is given.
    void ShowProfile(const std::vector<float>& radii, const Piece* surface = nullptr);
    // The radii drawn, one per view cell.
    const std::vector<float>& shownRadii() const { return shown_; }
    Material* material() const;

    std::string TypeName() const override { return "PieceView"; }

protected:
    // Scene data is set: makes the mesh, renderer and material.
    void Awake() override;

private:
    void WriteSurface(const Piece* piece);
    std::vector<float> Resampled(const std::vector<float>& radii) const;

    MeshFilter* filter_ = nullptr;
    MeshRenderer* renderer_ = nullptr;
    std::vector<Vector3> rest_;
    std::vector<int> cellOf_;
    std::vector<float> shown_;
    std::shared_ptr<Texture2D> profileRow_;
    std::shared_ptr<Texture2D> polish_;
    std::shared_ptr<Texture2D> paint_;
};

/*
 * Keeps the log mesh's vertices as they were at the start and derives each shape from that copy,
 * so one shape never builds on another. Awake sorts the vertices into cells, and until it has
 * found a mesh no shape can be shown. Show picks the grain and hands over to ShowProfile, which
 * averages the radii, moves the vertices, writes the profile row and leaves polish and paint to
 * WriteSurface.
 */
#include "showcase/PieceView.h"

#include <algorithm>

#include "carving/FloatIndex.h"
#include "carving/LogProfileTexture.h"
#include "platform/log.h"

void PieceView::Awake() {
    filter_ = gameObject()->GetComponent<MeshFilter>();
    if (!filter_) filter_ = gameObject()->AddComponent<MeshFilter>();
    filter_->sharedMesh = _BaseMesh;
    renderer_ = gameObject()->GetComponent<MeshRenderer>();
    if (!renderer_) renderer_ = gameObject()->AddComponent<MeshRenderer>();
    auto material = std::make_shared<Material>("log");
    material->name = "ShelfPiece";
    material->SetMainTexture(_Grain);
    material->SetFloat("_RotateSpeed", _RotateSpeed);
    material->SetFloat("_Opaque", 1.0f);
    renderer_->SetMaterial(material);
    Mesh* mesh = filter_->mesh();
    if (!mesh) {
        Debug::LogError("PieceView: no log mesh; the piece is not drawn");
        return;
    }
    rest_ = mesh->vertices();
    const int cells = std::max(1, _Cells);
    const float scale = static_cast<float>(cells - 1);
    cellOf_.resize(rest_.size());
    // The carving controller's sorting of vertices into cells.
    for (std::size_t v = 0; v < rest_.size(); ++v)
        cellOf_[v] = std::clamp(TruncateToInt((rest_[v].x + 1.5f) / 3.0f * scale), 0, cells - 1);
    // There is no piece yet, so this binds polish and paint textures of one zero texel.
    WriteSurface(nullptr);
}

Material* PieceView::material() const { return renderer_ ? renderer_->material() : nullptr; }

std::vector<float> PieceView::Resampled(const std::vector<float>& radii) const {
    const std::size_t cells = static_cast<std::size_t>(std::max(1, _Cells));
    std::vector<float> out(cells, 1.0f);
    if (radii.empty()) return out;
    for (std::size_t j = 0; j < cells; ++j) {
        // With 256 radii and 64 cells, cell 1 takes the mean of radii 4 to 7. With fewer radii
        // than cells the range could be empty, so it takes at least one and neighbouring cells
        // repeat it.
        std::size_t first = j * radii.size() / cells, last = std::max(first + 1, (j + 1) * radii.size() / cells);
        float sum = 0.0f;
        for (std::size_t i = first; i < last && i < radii.size(); ++i) sum += radii[i];
        out[j] = std::clamp(sum / static_cast<float>(last - first), 0.0f, 1.0f);
    }
    return out;
}

void PieceView::ShowProfile(const std::vector<float>& radii, const Piece* surface) {
    if (!filter_ || rest_.empty()) return;
    shown_ = Resampled(radii);
    std::vector<Vector3> moved = rest_;
    for (std::size_t v = 0; v < moved.size(); ++v) {
        const float r = shown_[static_cast<std::size_t>(cellOf_[v])];
        // The rest mesh has unit radius, so its y and z are the radial direction.
        moved[v] = {rest_[v].x, rest_[v].y * r, rest_[v].z * r};
    }
    filter_->mesh()->SetVertices(moved);
    if (Material* m = material()) profileRow_ = LogProfileTexture::WriteRow(profileRow_, shown_, {}, *m);
    WriteSurface(surface);
}

void PieceView::Show(const Piece& piece) {
    if (Material* m = material(); m && _GrainOf) m->SetMainTexture(_GrainOf(piece.Wood));
    ShowProfile(piece.Profile, &piece);
}

// The surface rows run from the log's right end, as the carving writes them.
void PieceView::WriteSurface(const Piece* piece) {
    Material* m = material();
    if (!m) return;
    const int n = piece ? static_cast<int>(piece->Profile.size()) : 1;
    // The textures are as wide as the profile, not the view's cells. A new width needs new
    // textures, which must then be bound to the material again.
    if (!polish_ || polish_->width() != n) {
        polish_ = std::make_shared<Texture2D>(n, 1, TextureFormat::Alpha8, MipChain::None);
        paint_ = std::make_shared<Texture2D>(n, 1, TextureFormat::RGB24, MipChain::None);
        paint_->filterMode = FilterMode::Point;
        m->SetTexture("_PolishTexture", polish_);
        m->SetTexture("_PaintTexture", paint_);
    }
    std::vector<std::uint8_t> polish(static_cast<std::size_t>(n), 0), paint(static_cast<std::size_t>(n) * 3, 0);
    // Unless polish and paint both match the profile's length, neither is used: the rows go out as
    // zeros and clear what the last piece left.
    if (piece && piece->Polish.size() == static_cast<std::size_t>(n) && piece->Paint.size() == piece->Polish.size())
        for (int k = 0; k < n; ++k) {
            // Reverses the order: of 256 cells, cell 0 goes to texel 255.
            const auto texel = static_cast<std::size_t>(n - 1 - k);
            polish[texel] = piece->Polish[static_cast<std::size_t>(k)];
            for (std::size_t c = 0; c < 3; ++c) paint[texel * 3 + c] = piece->Paint[static_cast<std::size_t>(k)][c];
        }
    polish_->LoadRawTextureData(polish.data(), polish.size());
    polish_->Apply();
    paint_->LoadRawTextureData(paint.data(), paint.size());
    paint_->Apply();
}

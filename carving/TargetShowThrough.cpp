#include "carving/TargetShowThrough.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "carving/LogEnds.h"
#include "carving/WoodCuttingController.h"

namespace {

constexpr float kNothing = -1.0f;  // a reach no wood lies below
// The strips reach this share of the radius (about a pixel) past their
// range, so an edge the rasteriser rounds either way is still inside.
constexpr float kMargin = 0.01f;
constexpr int kNear = 2;  // cells each side whose wood is near a cell

int Column(int column, int width, WrapMode wrap) {
    if (wrap == WrapMode::Repeat) return ((column % width) + width) % width;
    return std::clamp(column, 0, width - 1);
}

}  // namespace

TargetReach ReachOfPicture(const Texture2D& picture, int cells, float band) {
    TargetReach reach;
    const int w = picture.width(), h = picture.height();
    if (cells < 1 || w < 1 || h < 1 || !(band > 0.0f)) return reach;
    // The share of the radius at height v of the picture (0 bottom, 1 top).
    auto share = [band](float v) { return (2.0f * v - 1.0f) / band; };
    std::vector<float> columnAbove(static_cast<std::size_t>(w), kNothing);
    std::vector<float> columnBelow(static_cast<std::size_t>(w), kNothing);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            if (!(picture.GetPixel(x, y).a > 0.0f)) continue;
            // A texel colours samples up to one texel past its centre each way.
            const float top = share((static_cast<float>(y) + 1.5f) / static_cast<float>(h));
            const float bottom = -share((static_cast<float>(y) - 0.5f) / static_cast<float>(h));
            auto& above = columnAbove[static_cast<std::size_t>(x)];
            auto& below = columnBelow[static_cast<std::size_t>(x)];
            above = std::max(above, top);
            below = std::max(below, bottom);
        }
    reach.above.assign(static_cast<std::size_t>(cells), kNothing);
    reach.below.assign(static_cast<std::size_t>(cells), kNothing);
    for (int k = 0; k < cells; ++k) {
        // Cell k spans u from k / cells to (k + 1) / cells; a bilinear sample
        // at u reads the texels either side of u * w - 0.5.
        const double left = static_cast<double>(k) / cells * w - 0.5;
        const double right = static_cast<double>(k + 1) / cells * w - 0.5;
        const int first = static_cast<int>(std::floor(left));
        const int last = static_cast<int>(std::floor(right)) + 1;
        float above = kNothing, below = kNothing;
        for (int c = first; c <= last; ++c) {
            const auto column = static_cast<std::size_t>(Column(c, w, picture.wrapMode));
            above = std::max(above, columnAbove[column]);
            below = std::max(below, columnBelow[column]);
        }
        // The quad ends at the log's surface: nothing shows beyond it.
        reach.above[static_cast<std::size_t>(k)] = std::min(above, 1.0f);
        reach.below[static_cast<std::size_t>(k)] = std::min(below, 1.0f);
    }
    return reach;
}

std::vector<ShowThroughStrip> ShowThroughStrips(const std::vector<float>& wood, const TargetReach& reach) {
    std::vector<ShowThroughStrip> strips;
    const int n = static_cast<int>(wood.size());
    if (reach.above.size() != wood.size() || reach.below.size() != wood.size()) return strips;
    std::vector<float> lowest(wood.size());
    for (int k = 0; k < n; ++k) {
        float low = std::numeric_limits<float>::max();
        for (int j = std::max(0, k - kNear); j <= std::min(n - 1, k + kNear); ++j)
            low = std::min(low, ShownRadius(wood, j));
        lowest[static_cast<std::size_t>(k)] = std::max(low, 0.0f);
    }
    for (bool above : {true, false}) {
        const std::vector<float>& outer = above ? reach.above : reach.below;
        for (int k = 0; k < n; ++k) {
            const float in = lowest[static_cast<std::size_t>(k)];
            const float out = outer[static_cast<std::size_t>(k)];
            if (!(out > in)) continue;
            if (!strips.empty()) {
                ShowThroughStrip& last = strips.back();
                if (last.above == above && last.endCell == k && last.inner == in && last.outer == out) {
                    last.endCell = k + 1;
                    continue;
                }
            }
            strips.push_back({k, k + 1, in, out, above});
        }
    }
    return strips;
}

namespace {

// Puts these arrays in `mesh`, the indices last so they never point past the vertices.
void Fill(Mesh& mesh, const std::vector<Vector3>& vertices, const std::vector<Vector3>& normals,
          const std::vector<Vector2>& uvs, const std::vector<std::uint32_t>& indices) {
    mesh.SetTriangles({});
    mesh.SetVertices(vertices);
    mesh.SetNormals(normals);
    mesh.SetUV(uvs);
    mesh.SetTriangles(indices);
}

}  // namespace

void TargetShowThrough::Start() {
    filter_ = GetComponent<MeshFilter>();
    Mesh* quad = filter_ ? filter_->mesh() : nullptr;
    if (!quad || quad->vertexCount() == 0 || quad->uvView().size() != quad->verticesView().size()) {
        filter_ = nullptr;
        return;
    }
    auto whole = quad->Clone();
    // The quad's corners and their uvs: the strips keep the same mapping.
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()}, hi{-lo.x, -lo.y};
    Vector2 uvLo = lo, uvHi = hi;
    for (std::size_t i = 0; i < whole->verticesView().size(); ++i) {
        const Vector3 p = whole->verticesView()[i];
        const Vector2 uv = whole->uvView()[i];
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        uvLo = {std::min(uvLo.x, uv.x), std::min(uvLo.y, uv.y)};
        uvHi = {std::max(uvHi.x, uv.x), std::max(uvHi.y, uv.y)};
    }
    position_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    uv_ = {uvLo.x, uvLo.y, uvHi.x - uvLo.x, uvHi.y - uvLo.y};
    // A quad with no area or no picture height to map is left as it is.
    if (position_.width > 0.0f && position_.height > 0.0f && uv_.height > 0.0f) whole_ = std::move(whole);
}

void TargetShowThrough::LateUpdate() {
    WoodCuttingController* controller = _Controller.Get();
    auto* renderer = GetComponent<MeshRenderer>();
    Mesh* mesh = filter_ ? filter_->mesh() : nullptr;
    if (!mesh || !whole_) return;
    std::shared_ptr<Texture2D> picture =
        renderer && renderer->material() ? renderer->material()->mainTexture() : nullptr;
    const std::vector<float>* wood = controller ? &controller->woodStrengths() : nullptr;
    // Without a profile to hide behind, the whole quad is what shows.
    if (!picture || !wood || wood->empty()) {
        if (!showingWhole_)
            Fill(*mesh, whole_->verticesView(), whole_->normalsView(), whole_->uvView(), whole_->indicesView());
        showingWhole_ = true;
        strips_.clear();
        shownWood_.clear();
        picture_ = nullptr;
        return;
    }
    const bool newPicture = picture != picture_ || reach_.above.size() != wood->size();
    if (newPicture) {
        picture_ = picture;
        reach_ = ReachOfPicture(*picture, static_cast<int>(wood->size()), uv_.height);
    }
    if (!newPicture && !showingWhole_ && *wood == shownWood_) return;
    shownWood_ = *wood;
    Rebuild(*mesh);
    showingWhole_ = false;
}

void TargetShowThrough::Rebuild(Mesh& mesh) {
    std::vector<ShowThroughStrip> strips = ShowThroughStrips(shownWood_, reach_);
    // Most cuts above the target change no strip: nothing to send again.
    if (!showingWhole_ && strips == strips_) return;
    strips_ = std::move(strips);
    const float n = static_cast<float>(shownWood_.size());
    const float middle = position_.y + 0.5f * position_.height, half = 0.5f * position_.height;
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> indices;
    auto uvAt = [this](float x, float y) {
        return Vector2{uv_.x + (x - position_.x) / position_.width * uv_.width,
                       uv_.y + (y - position_.y) / position_.height * uv_.height};
    };
    for (const ShowThroughStrip& s : strips_) {
        const float x0 = position_.x + static_cast<float>(s.firstCell) / n * position_.width;
        const float x1 = position_.x + static_cast<float>(s.endCell) / n * position_.width;
        const float in = std::max(0.0f, s.inner - kMargin), out = std::min(1.0f, s.outer + kMargin);
        const float y0 = s.above ? middle + in * half : middle - out * half;
        const float y1 = s.above ? middle + out * half : middle - in * half;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (Vector2 corner : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x0, y1}, Vector2{x1, y1}}) {
            vertices.push_back({corner.x, corner.y, 0.0f});
            normals.push_back({0, 0, -1});
            uvs.push_back(uvAt(corner.x, corner.y));
        }
        // Clockwise as the camera sees it, like the quad.
        indices.insert(indices.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    Fill(mesh, vertices, normals, uvs, indices);
}

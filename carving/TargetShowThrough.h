#pragma once
// Keeps the target quad's mesh to the parts of the band where the target can
// show. The quad stands behind the log and shows only where a cut went below
// the target picture: drawn whole, it made the rasteriser shade the band
// over the whole log every frame, in the screen tiles the log already makes
// the busiest, to show nothing at all on a log cut well. This keeps one
// strip per cell above the wood and one below it, from the lowest wood
// drawn near that cell out to the farthest row the picture's filtered
// samples are not clear, and no strip where that range is empty. What is
// drawn stays pixel for pixel what the whole quad showed: the strips keep
// its uv mapping, and the log, drawn after them, covers them where it stands.

#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/texture.h"

class WoodCuttingController;

// How far from the axis, as a share of the log's radius, the picture can
// colour a sample in each of `cells` cells along the log, above the axis
// (`above`) and below it (`below`); a negative share where nothing shows.
// `band` is the share of the picture's height the log's diameter covers,
// centred on the middle row. Bilinear filtering reaches one texel past a
// texel that is not clear; the reach says so.
struct TargetReach {
    std::vector<float> above;
    std::vector<float> below;
};
TargetReach ReachOfPicture(const Texture2D& picture, int cells, float band);

// A strip of the band over cells [firstCell, endCell), from `inner` out to
// `outer` (shares of the radius), above the axis or below it.
struct ShowThroughStrip {
    int firstCell = 0;
    int endCell = 0;
    float inner = 0;
    float outer = 0;
    bool above = true;
    bool operator==(const ShowThroughStrip&) const = default;
};
// The strips where a picture of this reach can show past wood of these
// radii (shares of the radius, one per cell). The wood near a cell is taken
// from the two cells each side: the mesh's rings sit within a cell of the
// picture's columns, and the outline runs straight from ring to ring.
// Neighbouring cells with the same range share one strip.
std::vector<ShowThroughStrip> ShowThroughStrips(const std::vector<float>& wood, const TargetReach& reach);

class TargetShowThrough : public Component {
public:
    Ref<WoodCuttingController> _Controller;

    // The strips drawn now; empty when the whole quad is drawn.
    const std::vector<ShowThroughStrip>& strips() const { return strips_; }
    std::string TypeName() const override { return "TargetShowThrough"; }

protected:
    // Takes the quad's mesh as the frame of the strips.
    void Start() override;
    // After the tools' steps of this frame, before drawing.
    void LateUpdate() override;

private:
    void Rebuild(Mesh& mesh);
    MeshFilter* filter_ = nullptr;
    std::unique_ptr<Mesh> whole_;    // the quad as authored
    bool showingWhole_ = true;
    Rect position_{};  // the quad's corners in its own space
    Rect uv_{};        // and their uvs
    std::shared_ptr<Texture2D> picture_;
    TargetReach reach_;
    std::vector<float> shownWood_;
    std::vector<ShowThroughStrip> strips_;
};

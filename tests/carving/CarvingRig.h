#pragma once
// A headless game scene holding one carving controller with test-sized scene
// data, and the pictures the tests feed it.
//
// Geometry: _MinPoint at (0, 0), _MaxPoint at (4, 1): radius 1, length 4, so
// a target picture of height H reads rows H/4 .. H/2 - 1 (span H/4).

#include <functional>
#include <memory>
#include <vector>

#include "carving/WoodCuttingController.h"
#include "engine/headless/HeadlessApp.h"

// The tests name only the RigConfig members they change; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// A picture of w x h pixels whose alpha bytes come from alpha(x, y), y from the bottom.
std::shared_ptr<Texture2D> MakePicture(int w, int h, const std::function<int(int x, int y)>& alpha);
// A head picture: column x is opaque from row 0 up to tops[x] (-1: empty column).
std::shared_ptr<Sprite> HeadSprite(const std::vector<int>& tops, int height);
// A head of `width` columns whose every column tops out at half its height: profile 0.5.
std::shared_ptr<Sprite> HalfHead(int width = 8);
// A target picture for the rig's geometry: value j / span at column x means
// rows lower + j .. centre - 1 are opaque; values of 1 leave the column clear.
std::shared_ptr<Texture2D> TargetPicture(const std::vector<int>& depthRows, int height);

struct RigConfig {
    int cells = 8;
    int smoothRange = 1;
    int targetHeight = 8;                  // picture height (span = height / 4)
    std::vector<int> targetDepthRows;      // per cell; empty: every cell keeps its full radius (row 0 opaque)
    bool levelShape = true;                // hand the picture over as the active level's shape
    std::shared_ptr<Texture2D> picture;    // when set, used instead of the one made from targetDepthRows
};

class CarvingRig {
public:
    explicit CarvingRig(RigConfig config = {});

    HeadlessApp& app() { return app_; }
    WoodCuttingController& controller() { return *controller_; }
    Transform& chiselTop() { return *chiselTop_; }
    Mesh& mesh() { return *filter_->mesh(); }

    // Hands the controller a head of power 1 and this width ratio.
    void UseHead(std::shared_ptr<Sprite> head, float ratio, float power = 1.0f);
    // Puts the head's top `strength` above the lower surface.
    void SetStrength(float strength);
    // World position of the tool at `position` along the log (0 left end, 1 right end).
    static Vector3 At(float position) { return {position * 4.0f, -0.5f, 0.0f}; }
    // A position whose window of `ratio` starts exactly at cell k.
    float CellStart(int k, float ratio) const;

    void Chisel(float position, float strength);
    void Smooth(float position, float strength);
    void Polish(float position, float strength);
    void Paint(float position, float strength, Color color);

    float Wood(int k) const { return controller_->woodStrengths()[static_cast<std::size_t>(k)]; }

private:
    RigConfig config_;
    HeadlessApp app_;
    WoodCuttingController* controller_ = nullptr;
    Transform* chiselTop_ = nullptr;
    MeshFilter* filter_ = nullptr;
};

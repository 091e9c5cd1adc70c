#pragma once
// Hands the log's carved profile to its shader as a one-row texture, so the
// wood can be shaded by its slope: the mesh normals stay radial, and without
// this the grooves would show only in the outline.
//
// Texel i is cell i from the log's left end: red is the radius (0..1), green
// the slope of the radius along the log, mapped from -kMaxSlope..kMaxSlope
// to 0..1, blue the target's radius there and alpha the target's slope as an
// angle (-90..90 degrees to 0..1), so the shader can draw the target as a
// line of even width, also across steep shoulders. Written only when the
// profile or the target changes. The texture and the end radii show the wood
// as drawn: an end cell standing above its cut neighbour at that neighbour's
// radius, while the controller's profile and mesh keep the cell as carved.

#include <memory>
#include <vector>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/texture.h"

class WoodCuttingController;

class LogProfileTexture : public Component {
public:
    // Steepest slope (radius per log-radius of length) the texture can hold.
    static constexpr float kMaxSlope = 4.0f;
    // The material property the log shader reads.
    static constexpr const char* kProperty = "_ProfileTexture";
    // The radii the two end cells are drawn at (carving/LogEnds.h), and one
    // cell's width in uv.x, by which the log's vertex shader finds them.
    static constexpr const char* kLeftEndProperty = "_LeftEndRadius";
    static constexpr const char* kRightEndProperty = "_RightEndRadius";
    static constexpr const char* kEndCellProperty = "_EndCellU";

    Ref<WoodCuttingController> _Controller;
    Ref<Renderer> _LogRenderer;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }

    // Writes the row for a profile and its target (empty: none, which draws
    // no outline) into `texture`, made anew when missing or of another width,
    // and sets the material's end radii; gives the texture. For wood drawn
    // without a controller (the shelf's pieces).
    static std::shared_ptr<Texture2D> WriteRow(std::shared_ptr<Texture2D> texture, const std::vector<float>& strengths,
                                               const std::vector<float>& targetDepths, Material& material);
    std::string TypeName() const override { return "LogProfileTexture"; }

protected:
    // After the tools' steps of this frame, before drawing.
    void LateUpdate() override;

private:
    void Write(const std::vector<float>& strengths, const std::vector<float>& targetDepths);
    std::shared_ptr<Texture2D> texture_;
    std::vector<float> shown_;
    std::vector<float> shownTarget_;
};

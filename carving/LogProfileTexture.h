#pragma once
// Hands the log's carved profile to its shader as a one-row texture, so the
// wood can be shaded by its slope: the mesh normals stay radial, and without
// this the grooves would show only in the outline.
//
// Texel i is cell i from the log's left end: red is the radius (0..1) and
// green the slope of the radius along the log, mapped from -kMaxSlope..kMaxSlope
// to 0..1. Written only when the profile changes.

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

    Ref<WoodCuttingController> _Controller;
    Ref<Renderer> _LogRenderer;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    std::string TypeName() const override { return "LogProfileTexture"; }

protected:
    // After the tools' steps of this frame, before drawing.
    void LateUpdate() override;

private:
    void Write(const std::vector<float>& strengths);
    std::shared_ptr<Texture2D> texture_;
    std::vector<float> shown_;
};

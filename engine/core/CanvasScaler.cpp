#include <cmath>

#include "platform/ui.h"

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Blending in log space keeps the scale symmetric: a screen twice as wide
    // and half as high as the reference gives 1 at match 0.5.
    float w = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    float h = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    float m = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(w + (h - w) * m);
}

#include "carving/LogProfileTexture.h"

#include <algorithm>
#include <cmath>

#include "carving/LogEnds.h"
#include "carving/WoodCuttingController.h"

void LogProfileTexture::LateUpdate() {
    WoodCuttingController* wood = _Controller.Get();
    if (!wood || !_LogRenderer || !_LogRenderer->material()) return;
    const std::vector<float>& strengths = wood->woodStrengths();
    const std::vector<float>& target = wood->targetStrengths();
    if (strengths.empty() || (strengths == shown_ && target == shownTarget_)) return;
    Write(strengths, target);
}

void LogProfileTexture::Write(const std::vector<float>& strengths, const std::vector<float>& targetDepths) {
    texture_ = WriteRow(texture_, strengths, targetDepths, *_LogRenderer->material());
    shown_ = strengths;
    shownTarget_ = targetDepths;
}

std::shared_ptr<Texture2D> LogProfileTexture::WriteRow(std::shared_ptr<Texture2D> texture,
                                                       const std::vector<float>& strengths,
                                                       const std::vector<float>& targetDepths, Material& material) {
    const int n = static_cast<int>(strengths.size());
    if (!texture || texture->width() != n) {
        texture = std::make_shared<Texture2D>(n, 1, TextureFormat::RGBA32);
        texture->filterMode = FilterMode::Bilinear;
        texture->wrapMode = WrapMode::Clamp;
        material.SetTexture(kProperty, texture);
    }
    // The log is 3 radii long: one cell is 3 / n radii.
    const float cellLength = 3.0f / static_cast<float>(n);
    // No target known: the full radius, which draws no outline.
    auto targetAt = [&](int i) {
        return i < static_cast<int>(targetDepths.size())
                   ? std::clamp(1.0f - targetDepths[static_cast<std::size_t>(i)], 0.0f, 1.0f)
                   : 1.0f;
    };
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < n; ++i) {
        // Two cells each side: the slope of the surface rather than of each
        // tool mark, so a scalloped groove is not shaded in stripes.
        int left = std::max(0, i - 2);
        int right = std::min(n - 1, i + 2);
        // A one-cell log has no neighbours to take a slope from.
        const float run = right > left ? static_cast<float>(right - left) * cellLength : 1.0f;
        // The wood as drawn: an end sliver at its neighbour's radius.
        float slope = (ShownRadius(strengths, right) - ShownRadius(strengths, left)) / run;
        float mapped = 0.5f + 0.5f * std::clamp(slope / kMaxSlope, -1.0f, 1.0f);
        float radius = std::clamp(ShownRadius(strengths, i), 0.0f, 1.0f);
        float targetAngle = 0.5f + std::atan((targetAt(right) - targetAt(left)) / run) / kPi;
        texture->SetPixel(i, 0, Color(radius, mapped, targetAt(i), targetAngle));
    }
    texture->Apply();
    material.SetFloat(kLeftEndProperty, ShownRadius(strengths, 0));
    material.SetFloat(kRightEndProperty, ShownRadius(strengths, n - 1));
    material.SetFloat(kEndCellProperty, 1.0f / static_cast<float>(n));
    return texture;
}

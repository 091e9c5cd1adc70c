#include "level/DeviationBand.h"

#include <algorithm>
#include <cmath>

#include "carving/WoodCuttingController.h"
#include "data/GameSettings.h"

namespace {

using ProfileComparison::Stray;

void Put(std::uint8_t* pixel, Color c) {
    const float channels[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i)
        pixel[i] = static_cast<std::uint8_t>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f));
}

}  // namespace

void DeviationBand::OnEnable() {
    if (WoodCuttingController* controller = _Controller.Get())
        Show(controller->targetRadii(), controller->woodStrengths());
}

Color DeviationBand::ColourOf(Stray stray) const {
    switch (stray) {
        case Stray::TooThick: return TooThickColor;
        case Stray::TooThin: return TooThinColor;
        case Stray::Matches: break;
    }
    return MatchColor;
}

void DeviationBand::Show(const std::vector<float>& targetRadii, const std::vector<float>& wood) {
    // A cell matches when a piece whose every cell strayed as far would
    // still earn the last star.
    const float baseline = ProfileComparison::Baseline(targetRadii);
    tolerance_ = ProfileComparison::ErrorAllowedFor(baseline, static_cast<float>(GameSettings::StarPercentage.back()));
    strays_ = ProfileComparison::Strays(targetRadii, wood, tolerance_);
    Draw(targetRadii, wood);
}

// Column k is cell k, from the log's left end; rows run across the piece,
// its axis in the middle, so the picture is the piece seen from the side.
void DeviationBand::Draw(const std::vector<float>& targetRadii, const std::vector<float>& wood) {
    const int cells = static_cast<int>(strays_.size());
    const int rows = std::max(2, _Rows);
    if (cells == 0) return;
    if (!picture_ || picture_->width() != cells || picture_->height() != rows) {
        picture_ = std::make_shared<Texture2D>(cells, rows, TextureFormat::RGBA32, MipChain::None);
        picture_->name = "DeviationBand";
        picture_->filterMode = FilterMode::Point;
    }
    const float row = 2.0f / static_cast<float>(rows);  // a row's height as a share of the radius
    Color missing = TooThinColor;
    missing.a = MissingAlpha;
    for (int k = 0; k < cells; ++k) {
        const std::size_t cell = static_cast<std::size_t>(k);
        const float r = std::clamp(wood[cell], 0.0f, 1.0f), t = std::clamp(targetRadii[cell], 0.0f, 1.0f);
        const Stray stray = strays_[cell];
        for (int y = 0; y < rows; ++y) {
            // Distance of the row's middle from the axis, 0 to 1.
            const float d = std::fabs((static_cast<float>(y) + 0.5f) * row - 1.0f);
            Color c{0.0f, 0.0f, 0.0f, 0.0f};
            if (d <= r)
                c = ColourOf(stray);
            else if (stray == Stray::TooThin && d <= t)
                c = missing;
            if (std::fabs(d - t) < row * 0.5f) c = TargetLineColor;
            Put(picture_->RawPixel(k, y), c);
        }
    }
    picture_->Apply();
    if (Image* image = _Picture.Get()) {
        if (!image->sprite || image->sprite->texture() != picture_) image->sprite = Sprite::FromTexture(picture_);
        image->color = Color::White();
    }
}

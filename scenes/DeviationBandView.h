#pragma once
// The deviation band as the complete panel and the shelf's large view show
// it: the band's picture over a one-line legend (a warm swatch "Too thick",
// a cool one "Too thin"), in one rectangle the caller places.

#include <string>

#include "platform/math.h"

class DeviationBand;
class Transform;

namespace DeviationBandView {
// Adds the band as a child "DeviationBand" of `parent`, `size` canvas units,
// the legend's labels in `ink` at up to `fontSize`.
DeviationBand* Build(Transform* parent, Vector2 size, Color ink, int fontSize);
}  // namespace DeviationBandView

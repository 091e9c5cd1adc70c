#pragma once
// The bar under the match label: it fills with the match, and carries a mark
// at each star threshold (70, 80 and 90 %), so that "90 %" with two stars
// explains itself: a star needs more than its mark. A mark turns gold once
// the whole-number match the stars are judged by is above it.

#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

class WoodCuttingController;

class StarMeter : public Component {
public:
    // ---- scene data ----
    // The scene's controller when not set.
    Ref<WoodCuttingController> _Controller;
    // A horizontally filled image over the bar's track.
    Ref<Image> _Fill;
    // One per threshold of the star table, in its order.
    std::vector<Ref<Image>> _Marks;
    Color _MarkIdle{0.93f, 0.89f, 0.80f, 1.0f};
    Color _MarkEarned{1.0f, 0.82f, 0.35f, 1.0f};

    // Where along the bar the mark of `threshold` percent stands, 0 at its
    // left end and 1 at its right.
    static float MarkAnchor(int threshold);

    std::string TypeName() const override { return "StarMeter"; }

protected:
    void Update() override;
};

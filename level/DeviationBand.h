#pragma once
// Shows where a finished piece strays from its target: a small picture of
// the piece along its length, each cell's wood coloured warm where too much
// is left (too thick), cool where it was cut too deep (too thin, the missing
// wood a paler cool up to the target), and neutral where it is within the
// three-star tolerance; the target's outline is drawn over it. The cells
// are judged by the same comparison the score uses.
//
// The complete panel shows the carved log's band each time it opens; the
// shelf's large view shows a kept piece's.

#include <memory>
#include <vector>

#include "carving/ProfileComparison.h"
#include "platform/scene.h"
#include "platform/texture.h"
#include "platform/ui.h"

class WoodCuttingController;

class DeviationBand : public Component {
public:
    // ---- scene data ----
    // The image the band is drawn into (its sprite is made here).
    Ref<Image> _Picture;
    // When set, the band shows this controller's wood each time it becomes active.
    Ref<WoodCuttingController> _Controller;
    // Picture rows across the piece's diameter.
    int _Rows = 40;
    Color TooThickColor{0.91f, 0.40f, 0.16f, 1.0f};
    Color TooThinColor{0.20f, 0.52f, 0.91f, 1.0f};
    Color MatchColor{0.70f, 0.58f, 0.42f, 1.0f};
    // Alpha of the missing wood of a too-thin cell, in TooThinColor.
    float MissingAlpha = 0.38f;
    Color TargetLineColor{0.22f, 0.14f, 0.09f, 0.9f};

    // Draws the band of `wood` against `targetRadii` (one each per cell).
    void Show(const std::vector<float>& targetRadii, const std::vector<float>& wood);

    // ---- read access for tests ----
    const std::vector<ProfileComparison::Stray>& strays() const { return strays_; }
    // The gap within which a cell matches, as a share of the radius.
    float tolerance() const { return tolerance_; }
    Color ColourOf(ProfileComparison::Stray stray) const;
    const std::shared_ptr<Texture2D>& picture() const { return picture_; }

    std::string TypeName() const override { return "DeviationBand"; }

protected:
    // The controller's wood, when one is set; the panel's controls exist.
    void OnEnable() override;

private:
    void Draw(const std::vector<float>& targetRadii, const std::vector<float>& wood);

    std::vector<ProfileComparison::Stray> strays_;
    float tolerance_ = 0.0f;
    std::shared_ptr<Texture2D> picture_;
};

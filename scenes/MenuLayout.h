#pragma once
// Lays a menu out for the screen's shape: each placed element has a spot
// for portrait and one for landscape (anchor, offset, scale; centred
// pivot), and the menu's content stands clear of the bottom banner. It
// re-places only when the shape or the banner's height changes.

#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

class MenuLayout : public Component {
public:
    struct Spot {
        Vector2 anchor{0.5f, 0.5f};
        Vector2 position{};
        float scale = 1.0f;
    };
    // What a spot's anchor is a point of: the whole parent, or the part of
    // it above a bottom banner.
    enum class Room { Whole, AboveBanner };
    struct Placement {
        Ref<RectTransform> rect;
        Spot portrait;
        Spot landscape;
        Room room = Room::Whole;
    };

    // ---- scene data ----
    std::vector<Placement> _Placements;
    // Stretched over the canvas above the banner.
    std::vector<Ref<RectTransform>> _ClearOfBanner;
    // Full-screen layers that cover their parent above the banner as the
    // ones above do, but on its side are laid out `landscapeScale` times
    // smaller and shown that much larger: a screen authored for a short
    // landscape canvas keeps its look on the tall one.
    struct Enlarged {
        Ref<RectTransform> rect;
        float landscapeScale = 1.0f;
    };
    std::vector<Enlarged> _Enlarged;

    void Place(RectTransform* rect, Spot portrait, Spot landscape, Room room = Room::Whole);
    void Enlarge(RectTransform* layer, float landscapeScale);

    std::string TypeName() const override { return "MenuLayout"; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply(bool landscape, float bannerRoom);
    int shape_ = -1;  // unknown until the first pass; then 0 portrait, 1 landscape
    float bannerRoom_ = -1.0f;
};

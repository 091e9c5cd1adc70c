#pragma once
// Places the game-over card for the screen's shape: along the bottom in
// portrait, below the lathe and clear of a bottom banner; on the right in
// landscape, beside the lathe, between the top corner controls and the
// banner, with its two buttons side by side so they stay a fingertip tall.
// It also keeps the coin burst's origin (on a canvas of its own) over the
// card's row of stars, and titles the card with the active level's number
// as it opens.

#include <vector>

#include "platform/scene.h"
#include "platform/ui.h"

class GameOverLayout : public Component {
public:
    // A button's place on the card upright and on its side (centre, size).
    struct ButtonSpot {
        Ref<RectTransform> rect;
        Vector2 portraitCentre, portraitSize;
        Vector2 landscapeCentre, landscapeSize;
    };

    // ---- scene data ----
    Ref<RectTransform> _Card;        // the holder the card sits in
    Ref<RectTransform> _StarRow;
    Ref<RectTransform> _CoinOrigin;  // anchored at its canvas's lower-left corner
    Ref<Text> _Title;
    std::vector<ButtonSpot> _Buttons;
    float _BottomMargin = 150.0f;
    // Canvas units kept between a bottom banner and the card.
    float _BannerGap = 12.0f;
    // Landscape: the card's scale, and the room kept free at the top for
    // the corner controls.
    float _LandscapeScale = 1.2f;
    float _LandscapeTopRoom = 250.0f;
    std::string TypeName() const override { return "GameOverLayout"; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place();
    // A shown bottom banner's height in the card's parent's units, 0 without one.
    float BannerUnits(RectTransform* parent) const;
};

#pragma once
// Places the game-over card for the screen's shape: along the bottom in
// portrait, below the lathe; on the right and a little smaller in
// landscape, beside it. It also keeps the coin burst's origin (on a canvas
// of its own) over the card's row of stars, and titles the card with the
// active level's number as it opens.

#include "platform/scene.h"
#include "platform/ui.h"

class GameOverLayout : public Component {
public:
    // ---- scene data ----
    Ref<RectTransform> _Card;        // the holder the card sits in
    Ref<RectTransform> _StarRow;
    Ref<RectTransform> _CoinOrigin;  // anchored at its canvas's lower-left corner
    Ref<Text> _Title;
    float _BottomMargin = 150.0f;
    // Landscape: smaller, between the top controls and a bottom banner.
    float _LandscapeScale = 0.7f;
    std::string TypeName() const override { return "GameOverLayout"; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place();
};

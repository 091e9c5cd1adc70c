#pragma once
// Places the game-over card for the screen's shape: along the bottom in
// portrait, below the lathe; on the right and a little smaller in
// landscape, beside it. It also keeps the coin burst's origin (on a canvas
// of its own) over the card's row of stars.

#include "platform/scene.h"
#include "platform/ui.h"

class GameOverLayout : public Component {
public:
    // ---- scene data ----
    Ref<RectTransform> _Card;        // the holder the card sits in
    Ref<RectTransform> _StarRow;
    Ref<RectTransform> _CoinOrigin;  // anchored at its canvas's lower-left corner
    float _BottomMargin = 150.0f;
    float _LandscapeScale = 0.82f;
    std::string TypeName() const override { return "GameOverLayout"; }

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place();
};

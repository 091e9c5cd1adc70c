#include "scenes/GameOverLayout.h"

#include "platform/input.h"

void GameOverLayout::OnEnable() {
    Place();
    if (_Card) LayoutRebuilder::ForceRebuildLayoutImmediate(_Card.Get());
    LateUpdate();
}

void GameOverLayout::LateUpdate() {
    Place();
    if (!_StarRow || !_CoinOrigin) return;
    Canvas* canvas = _CoinOrigin->canvas();
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    _CoinOrigin->anchoredPosition = _StarRow->screenPivot() / scale;
}

void GameOverLayout::Place() {
    if (!_Card) return;
    RectTransform* card = _Card.Get();
    if (Screen::width() > Screen::height()) {
        card->anchorMin = card->anchorMax = {0.78f, 0.5f};
        card->pivot = {0.5f, 0.5f};
        card->anchoredPosition = {0.0f, -30.0f};
        card->SetLocalScale({_LandscapeScale, _LandscapeScale, 1.0f});
    } else {
        card->anchorMin = card->anchorMax = {0.5f, 0.0f};
        card->pivot = {0.5f, 0.0f};
        card->anchoredPosition = {0.0f, _BottomMargin};
        card->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
}

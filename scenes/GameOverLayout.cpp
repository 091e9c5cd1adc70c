/*
 * Places a card to suit the screen's orientation and keeps the coin origin on the star row.
 * Enabling sets the title, then places, lays out and aligns at once; LateUpdate repeats placing
 * and aligning, so a rotated screen is picked up.
 */
#include "scenes/GameOverLayout.h"

#include <string>

#include "data/PersistentData.h"
#include "localization/Localization.h"
#include "platform/input.h"

void GameOverLayout::OnEnable() {
    if (PersistentData* data = PersistentData::Instance(); _Title && data && data->ActiveLevelData)
        Localization::SetFormatted(_Title.Get(), "Level {0}", std::to_string(data->ActiveLevelData->LevelNumber));
    Place();
    // Applies the placement now, as screenPivot() below reads the last layout pass.
    if (_Card) LayoutRebuilder::ForceRebuildLayoutImmediate(_Card.Get());
    LateUpdate();
}

void GameOverLayout::LateUpdate() {
    Place();
    if (!_StarRow || !_CoinOrigin) return;
    Canvas* canvas = _CoinOrigin->canvas();
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    // Pixels to canvas units, as an offset from the anchor: 540 px at scale 0.5 gives 1080.
    _CoinOrigin->anchoredPosition = _StarRow->screenPivot() / scale;
}

void GameOverLayout::Place() {
    if (!_Card) return;
    RectTransform* card = _Card.Get();
    // A square screen counts as portrait, with the card's bottom edge _BottomMargin above its
    // parent's.
    const bool landscape = Screen::width() > Screen::height();
    const Vector2 anchor = landscape ? Vector2{0.8f, 0.5f} : Vector2{0.5f, 0.0f};
    const Vector2 pivot = landscape ? Vector2{0.5f, 0.5f} : Vector2{0.5f, 0.0f};
    const Vector2 position = landscape ? Vector2{0.0f, 20.0f} : Vector2{0.0f, _BottomMargin};
    const float scale = landscape ? _LandscapeScale : 1.0f;
    card->anchorMin = card->anchorMax = anchor;
    card->pivot = pivot;
    card->anchoredPosition = position;
    // A scale change tells the whole card it moved: only when it differs.
    if (card->localScale().x != scale) card->SetLocalScale({scale, scale, 1.0f});
}

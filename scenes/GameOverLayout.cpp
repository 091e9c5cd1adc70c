/*
 * Fits the game-over card to the screen by working out its place again in every late update, so a
 * rotation or a banner that comes or goes needs no event. Place sets the anchors, scale and button
 * spots, with BannerUnits giving the room a banner takes. The coin origin is moved after Place,
 * because it reads where the star row ended up.
 */
#include "scenes/GameOverLayout.h"

#include <algorithm>
#include <string>

#include "ads/AdManager.h"
#include "data/PersistentData.h"
#include "localization/Localization.h"
#include "platform/input.h"

// The rebuild and the direct LateUpdate call put the coin origin over the stars at once, without
// waiting for the next late update.
void GameOverLayout::OnEnable() {
    if (PersistentData* data = PersistentData::Instance(); _Title && data && data->ActiveLevelData)
        Localization::SetFormatted(_Title.Get(), "Level {0}", std::to_string(data->ActiveLevelData->LevelNumber));
    Place();
    if (_Card) LayoutRebuilder::ForceRebuildLayoutImmediate(_Card.Get());
    LateUpdate();
}

void GameOverLayout::LateUpdate() {
    Place();
    if (!_StarRow || !_CoinOrigin) return;
    Canvas* canvas = _CoinOrigin->canvas();
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    // Dividing screen pixels by the canvas scale gives canvas units counted from the lower-left
    // corner.
    _CoinOrigin->anchoredPosition = _StarRow->screenPivot() / scale;
}

float GameOverLayout::BannerUnits(RectTransform* parent) const {
    AdManager* ads = AdManager::Instance();
    Canvas* canvas = parent ? parent->canvas() : nullptr;
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    if (!ads || !parent) return 0.0f;
    // The banner stands on the screen's bottom edge; the parent may start
    // above it (a home bar's safe area).
    return std::max(0.0f, ads->BannerHeight(BannerPosition::Bottom) - parent->screenRect().y) / scale;
}

void GameOverLayout::Place() {
    if (!_Card) return;
    RectTransform* card = _Card.Get();
    auto* parent = dynamic_cast<RectTransform*>(card->transform()->parent());
    const bool landscape = Screen::width() > Screen::height();
    const float banner = BannerUnits(parent);
    // The gap counts only with a banner: 200 units of banner lift the card to 212, while 100 give
    // 112 and the 150 margin wins.
    const float clear = banner > 0.0f ? banner + _BannerGap : 0.0f;
    Vector2 anchor{0.5f, 0.0f}, pivot{0.5f, 0.0f}, position{0.0f, std::max(_BottomMargin, clear)};
    float scale = 1.0f;
    if (landscape) {
        // Centred between the banner and the top corners, right of the lathe.
        const float height = parent ? parent->size().y : 0.0f;
        anchor = {0.8f, 0.5f};
        pivot = {0.5f, 0.5f};
        // An offset from the parent's middle: a height of 1920 without a banner gives (0 + 1920 -
        // 250) / 2 - 960 = -125.
        position = {0.0f, (clear + height - _LandscapeTopRoom) * 0.5f - height * 0.5f};
        scale = _LandscapeScale;
    }
    card->anchorMin = card->anchorMax = anchor;
    card->pivot = pivot;
    if (card->anchoredPosition.x != position.x || card->anchoredPosition.y != position.y)
        card->anchoredPosition = position;
    // A scale change tells the whole card it moved: only when it differs.
    if (card->localScale().x != scale) card->SetLocalScale({scale, scale, 1.0f});
    for (const ButtonSpot& spot : _Buttons) {
        RectTransform* rect = spot.rect.Get();
        if (!rect) continue;
        const Vector2 centre = landscape ? spot.landscapeCentre : spot.portraitCentre;
        const Vector2 size = landscape ? spot.landscapeSize : spot.portraitSize;
        if (rect->anchoredPosition.x != centre.x || rect->anchoredPosition.y != centre.y) rect->anchoredPosition = centre;
        if (rect->sizeDelta.x != size.x || rect->sizeDelta.y != size.y) rect->sizeDelta = size;
    }
}

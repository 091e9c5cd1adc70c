#include "scenes/LevelSelectLayout.h"

#include <algorithm>
#include <cmath>

#include "ads/AdManager.h"
#include "data/PersistentData.h"
#include "menus/LevelSelectManager.h"
#include "platform/input.h"

namespace {
// A position this close to an end counts as the end.
constexpr float kEndSlack = 0.001f;

void SetAlpha(CanvasGroup* group, float alpha) {
    if (group && group->alpha != alpha) group->alpha = alpha;
}
}  // namespace

void LevelSelectLayout::LateUpdate() {
    if (!_Content || !_View) return;
    int live = 0;
    for (const Transform* child : _Content->children()) live += child->gameObject()->IsLive() ? 1 : 0;
    if (Screen::width() != placedWidth_ || Screen::height() != placedHeight_ || live != placedCount_ ||
        BannerUnits() != placedBanner_)
        Place(live);
    DimArrows();
}

void LevelSelectLayout::Place(int liveCards) {
    const bool first = placedCount_ < 0;
    placedWidth_ = Screen::width();
    placedHeight_ = Screen::height();
    placedCount_ = liveCards;
    placedBanner_ = BannerUnits();
    const float kept = _Scroll ? _Scroll->horizontalNormalizedPosition() : 0.0f;
    RectTransform* view = _View.Get();
    const bool landscape = placedWidth_ > placedHeight_;
    const float controls = landscape ? _LandscapeControlScale : 1.0f;
    std::vector<RectTransform*> scaled{_LeftArrow ? dynamic_cast<RectTransform*>(_LeftArrow->transform()) : nullptr,
                                       _RightArrow ? dynamic_cast<RectTransform*>(_RightArrow->transform()) : nullptr};
    for (const Ref<RectTransform>& corner : _Corners) scaled.push_back(corner.Get());
    for (RectTransform* control : scaled)
        if (control && control->localScale().x != controls) control->SetLocalScale({controls, controls, 1.0f});
    // On the screen's side the arrows stand in margins of their own, and the
    // view ends short of them: the cards pass under no arrow.
    float margin = 0.0f;
    if (landscape)
        for (RectTransform* arrow : {scaled[0], scaled[1]})
            if (arrow)
                margin = std::max(margin, std::abs(arrow->anchoredPosition.x) + arrow->sizeDelta.x * controls + _ArrowGap);
    view->anchorMin = {0.0f, 0.0f};
    view->anchorMax = {1.0f, 1.0f};
    view->SetOffsetMin({margin, std::max(_BottomRoom, placedBanner_ > 0.0f ? placedBanner_ + _BannerGap : 0.0f)});
    view->SetOffsetMax({-margin, -(landscape ? _TopRoomLandscape : _TopRoomPortrait)});
    LayoutRebuilder::ForceRebuildLayoutImmediate(view);
    const Vector2 size = view->size();

    const float scale = std::clamp((size.y - 30.0f) / _CardSize.y, 0.3f, _MaxScale);
    const float card = _CardSize.x * scale;
    const float pitch = card + _Spacing * scale;
    // Room on each side for the first and the last card to stand in the
    // middle, on a wide view no more than the arrows need; none where the
    // arrows have margins of their own.
    const float side = std::clamp((size.x - card) * 0.5f, 0.0f, margin > 0.0f ? 0.0f : _SideRoom);
    RectTransform* content = _Content.Get();
    content->anchorMin = {0.0f, 0.0f};
    content->anchorMax = {0.0f, 1.0f};
    content->pivot = {0.0f, 0.5f};
    const float width = liveCards > 0 ? 2.0f * side + card + pitch * static_cast<float>(liveCards - 1) : size.x;
    content->sizeDelta = {std::max(width, size.x), 0.0f};
    int i = 0;
    for (Transform* child : content->children()) {
        if (!child->gameObject()->IsLive()) continue;
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (!rect) continue;
        rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = _CardSize;
        rect->anchoredPosition = {side + card * 0.5f + pitch * static_cast<float>(i++), 0.0f};
        if (rect->localScale().x != scale) rect->SetLocalScale({scale, scale, 1.0f});
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    if (!_Scroll) return;
    // The row opens on the level played last (back from the game scene) or
    // the highest unlocked one (from the main menu); later placements (a
    // turn of the screen) keep the position.
    const int active = first ? OpeningCardIndex() : -1;
    const float range = content->sizeDelta.x - size.x;
    if (active >= 0 && range > 0.0f) {
        const float centre = side + card * 0.5f + pitch * static_cast<float>(active);
        _Scroll->SetHorizontalNormalizedPosition(std::clamp((centre - size.x * 0.5f) / range, 0.0f, 1.0f));
    } else {
        _Scroll->SetHorizontalNormalizedPosition(kept);
    }
}

float LevelSelectLayout::BannerUnits() const {
    AdManager* ads = AdManager::Instance();
    Canvas* canvas = _View ? _View->canvas() : nullptr;
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    return ads ? ads->BannerHeight(BannerPosition::Bottom) / scale : 0.0f;
}

int LevelSelectLayout::OpeningCardIndex() const {
    PersistentData* data = PersistentData::Instance();
    if (!data || !data->LevelDataHolder) return -1;
    const bool highest = LevelSelectManager::rowOpening() == LevelSelectManager::RowOpening::HighestUnlocked;
    if (!highest && !data->ActiveLevelData) return -1;
    int card = 0, found = -1;
    for (const auto& level : data->LevelDataHolder->LevelDatas) {
        if (!level) continue;  // an entry that has no card
        if (highest ? !level->Locked : level == data->ActiveLevelData) found = card;
        if (!highest && found >= 0) return found;
        ++card;
    }
    return found;
}

void LevelSelectLayout::DimArrows() {
    if (!_Scroll) return;
    const float p = _Scroll->horizontalNormalizedPosition();
    SetAlpha(_LeftArrow.Get(), p > kEndSlack ? 1.0f : _DimAlpha);
    SetAlpha(_RightArrow.Get(), p < 1.0f - kEndSlack ? 1.0f : _DimAlpha);
}

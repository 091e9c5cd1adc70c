#include "scenes/MenuLayout.h"

#include "ads/AdManager.h"
#include "platform/input.h"

void MenuLayout::Place(RectTransform* rect, Spot portrait, Spot landscape, Room room) {
    _Placements.push_back({Ref<RectTransform>(rect), portrait, landscape, room});
}

void MenuLayout::Enlarge(RectTransform* layer, float landscapeScale) {
    _Enlarged.push_back({Ref<RectTransform>(layer), landscapeScale});
}

namespace {

// Lays `rect` out at 1/k of its parent's size about the parent's centre and
// scales it k times about its own centre, so it covers the parent from
// `bottom` units up. Raising the rectangle's lower edge by m and its upper
// edge by n before the scale puts them at (m + n) / 2 - k (n - m) / 2 and
// H + (m + n) / 2 + k (n - m) / 2 after it: `bottom` and H for the m and n
// below, whatever the parent's height H.
void CoverScaled(RectTransform* rect, float k, float bottom) {
    const float half = 0.5f / k;
    rect->anchorMin = {0.5f - half, 0.5f - half};
    rect->anchorMax = {0.5f + half, 0.5f + half};
    rect->pivot = {0.5f, 0.5f};
    rect->SetOffsetMin({0.0f, bottom * (k + 1.0f) / (2.0f * k)});
    rect->SetOffsetMax({0.0f, bottom * (k - 1.0f) / (2.0f * k)});
    if (rect->localScale().x != k) rect->SetLocalScale({k, k, 1.0f});
}

}  // namespace

void MenuLayout::OnEnable() {
    shape_ = -1;
    LateUpdate();
}

void MenuLayout::LateUpdate() {
    const bool landscape = Screen::width() > Screen::height();
    auto* canvas = GetComponent<Canvas>();
    const float scale = canvas && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
    AdManager* ads = AdManager::Instance();
    const float banner = ads ? ads->BannerHeight(BannerPosition::Bottom) / scale : 0.0f;
    if (shape_ == static_cast<int>(landscape) && banner == bannerRoom_) return;
    Apply(landscape, banner);
}

void MenuLayout::Apply(bool landscape, float bannerRoom) {
    shape_ = static_cast<int>(landscape);
    bannerRoom_ = bannerRoom;
    for (const Ref<RectTransform>& content : _ClearOfBanner)
        if (RectTransform* rect = content.Get()) rect->StretchToParent(0.0f, bannerRoom, 0.0f, 0.0f);
    for (const Enlarged& layer : _Enlarged)
        if (RectTransform* rect = layer.rect.Get()) CoverScaled(rect, landscape ? layer.landscapeScale : 1.0f, bannerRoom);
    for (const Placement& placement : _Placements) {
        RectTransform* rect = placement.rect.Get();
        if (!rect) continue;
        const Spot& spot = landscape ? placement.landscape : placement.portrait;
        rect->anchorMin = rect->anchorMax = spot.anchor;
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = spot.position;
        // The anchor's height in a parent whose lower `bannerRoom` units are taken.
        if (placement.room == Room::AboveBanner) rect->anchoredPosition.y += bannerRoom * (1.0f - spot.anchor.y);
        // A scale change tells the whole subtree it moved: only when it differs.
        if (rect->localScale().x != spot.scale) rect->SetLocalScale({spot.scale, spot.scale, 1.0f});
    }
}

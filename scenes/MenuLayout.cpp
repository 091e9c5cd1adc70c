#include "scenes/MenuLayout.h"

#include "ads/AdManager.h"
#include "platform/input.h"

void MenuLayout::Place(RectTransform* rect, Spot portrait, Spot landscape) {
    _Placements.push_back({Ref<RectTransform>(rect), portrait, landscape});
}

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
    for (const Placement& placement : _Placements) {
        RectTransform* rect = placement.rect.Get();
        if (!rect) continue;
        const Spot& spot = landscape ? placement.landscape : placement.portrait;
        rect->anchorMin = rect->anchorMax = spot.anchor;
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = spot.position;
        // A scale change tells the whole subtree it moved: only when it differs.
        if (rect->localScale().x != spot.scale) rect->SetLocalScale({spot.scale, spot.scale, 1.0f});
    }
}

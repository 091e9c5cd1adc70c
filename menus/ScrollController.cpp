#include "menus/ScrollController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/log.h"
#include "platform/time.h"

namespace {

// Children that are not on their way out: a list being rebuilt this frame
// still holds the copies it destroyed until the frame ends.
int LiveChildCount(const Transform* content) {
    int n = 0;
    for (const Transform* child : content->children())
        if (child->gameObject()->IsLive()) ++n;
    return n;
}

}  // namespace

void ScrollController::Awake() { _scrollRect = GetComponent<ScrollRect>(); }

void ScrollController::MoveHorizontalLeft() { Step(+1.0f); }

void ScrollController::MoveHorizontalRight() { Step(-1.0f); }

// With no children the step is infinite and the clamp takes the position
// straight to the end.
void ScrollController::Step(float direction) {
    ScrollRect* scroll = _scrollRect.Get();
    if (!scroll || !scroll->content) {
        Debug::LogWarning("ScrollController on " + name() + " has no scroll view with content; the step does nothing");
        return;
    }
    float target = 0.0f;
    if (_StepMode == StepMode::CentreNextChild) {
        target = CentringTarget(*scroll, direction);
    } else {
        const float n = static_cast<float>(LiveChildCount(scroll->content.Get()));
        const float p = scroll->horizontalNormalizedPosition();
        target = direction > 0 ? std::min(p + 1.0f / n, 1.0f) : std::max(p - 1.0f / n, 0.0f);
    }
    const int aimed = aimedChild_;
    StopAllRoutines();
    aimedChild_ = aimed;
    StartRoutine(Move(target));
}

float ScrollController::CentringTarget(ScrollRect& scroll, float direction) {
    RectTransform* view = scroll.viewport ? scroll.viewport.Get() : dynamic_cast<RectTransform*>(transform());
    RectTransform* content = scroll.content.Get();
    const Rect box = content->screenRect();
    const float viewWidth = view ? view->screenRect().width : 0.0f;
    const float spare = box.width - viewWidth;
    // Child centres from the content's left edge, in pixels.
    std::vector<float> centres;
    for (const Transform* child : content->children()) {
        if (!child->gameObject()->IsLive()) continue;
        if (const auto* rect = dynamic_cast<const RectTransform*>(child))
            centres.push_back(rect->screenRect().x + rect->screenRect().width * 0.5f - box.x);
    }
    if (centres.empty() || spare <= 0.5f) {
        aimedChild_ = -1;
        return direction > 0 ? 1.0f : 0.0f;
    }
    int from = aimedChild_;
    if (from < 0 || from >= static_cast<int>(centres.size())) {
        // The child nearest the view's middle.
        const float middle = scroll.horizontalNormalizedPosition() * spare + viewWidth * 0.5f;
        from = 0;
        for (int i = 1; i < static_cast<int>(centres.size()); ++i)
            if (std::abs(centres[static_cast<std::size_t>(i)] - middle) <
                std::abs(centres[static_cast<std::size_t>(from)] - middle))
                from = i;
    }
    const int last = static_cast<int>(centres.size()) - 1;
    aimedChild_ = std::clamp(from + (direction > 0 ? 1 : -1), 0, last);
    return std::clamp((centres[static_cast<std::size_t>(aimedChild_)] - viewWidth * 0.5f) / spare, 0.0f, 1.0f);
}

Routine ScrollController::Move(float target) {
    ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) co_return;
    float lerp = 0.0f;
    const float start = scroll->horizontalNormalizedPosition();
    while (lerp <= 1.0f) {
        scroll->SetHorizontalNormalizedPosition(start + std::clamp(lerp, 0.0f, 1.0f) * (target - start));
        lerp += Time::DeltaTime() * _MoveSpeed;
        co_await NextFrame();
        // The scroll view may go with its scene while the glide waits.
        if (!_scrollRect) co_return;
    }
    scroll->SetHorizontalNormalizedPosition(target);
    aimedChild_ = -1;
}

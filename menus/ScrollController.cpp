#include "menus/ScrollController.h"

#include <algorithm>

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
    const float n = static_cast<float>(LiveChildCount(scroll->content.Get()));
    const float p = scroll->horizontalNormalizedPosition();
    const float target = direction > 0 ? std::min(p + 1.0f / n, 1.0f) : std::max(p - 1.0f / n, 0.0f);
    StopAllRoutines();
    StartRoutine(Move(target));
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
}

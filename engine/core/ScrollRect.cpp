#include <cmath>

#include "engine/core/UILayout.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace {
RectTransform* RectOf(Component* c) { return RectTransform::Of(c->transform()); }
}  // namespace

RectTransform* ScrollRect::View() const {
    return viewport ? viewport.Get() : RectOf(const_cast<ScrollRect*>(this));
}

float ScrollRect::Scale() const {
    RectTransform* view = View();
    if (view && view->size().x > 0) return view->screenRect().width / view->size().x;
    Canvas* canvas = GetComponentInParent<Canvas>();
    return canvas ? canvas->scaleFactor() : 1.0f;
}

float ScrollRect::horizontalNormalizedPosition() const {
    RectTransform* view = View();
    if (!content || !view) return 0;
    float spare = content->screenRect().width - view->screenRect().width;
    if (spare <= 0.5f) return 0;
    return (view->screenRect().x - content->screenRect().x) / spare;
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    RectTransform* view = View();
    if (!content || !view) return;
    float spare = content->screenRect().width - view->screenRect().width;
    float target = view->screenRect().x - std::max(0.0f, spare) * Mathf::Clamp01(value);
    MoveContent({(target - content->screenRect().x) / Scale(), 0});
    velocity = {};
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* view = View();
    if (!content || !view) return 0;
    float spare = content->screenRect().height - view->screenRect().height;
    if (spare <= 0.5f) return 0;
    return (view->screenRect().y - content->screenRect().y) / spare;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    RectTransform* view = View();
    if (!content || !view) return;
    float spare = content->screenRect().height - view->screenRect().height;
    float target = view->screenRect().y - std::max(0.0f, spare) * Mathf::Clamp01(value);
    MoveContent({0, (target - content->screenRect().y) / Scale()});
    velocity = {};
}

void ScrollRect::OnBeginDrag(Vector2) {
    if (!isActiveAndEnabled()) return;
    dragging_ = true;
    velocity = {};
}

void ScrollRect::OnDrag(Vector2, Vector2 delta) {
    if (!dragging_ || !isActiveAndEnabled()) return;
    Vector2 d = delta / Scale();
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    MoveContent(d);
    movedThisFrame_ = true;
    float dt = Time::DeltaTime();
    if (dt > 0) {
        // Smoothed so one uneven event does not decide the glide.
        Vector2 now = d / dt;
        velocity = velocity * 0.5f + now * 0.5f;
    }
}

void ScrollRect::OnEndDrag(Vector2) {
    dragging_ = false;
    if (!inertia) velocity = {};
}

void ScrollRect::LateUpdate() {
    if (dragging_) {
        // A frame the held pointer did not move counts as standing still, so a
        // drag that pauses before the release does not fling the content.
        if (!movedThisFrame_) velocity = velocity * 0.5f;
        movedThisFrame_ = false;
        return;
    }
    if (!inertia || !content) return;
    if (std::fabs(velocity.x) < 1.0f && std::fabs(velocity.y) < 1.0f) {
        velocity = {};
        return;
    }
    float dt = Time::DeltaTime();
    velocity = velocity * std::pow(decelerationRate, dt);
    MoveContent(velocity * dt);
}

void ScrollRect::MoveContent(Vector2 canvasDelta) {
    if (!content) return;
    content->anchoredPosition = content->anchoredPosition + canvasDelta;
    // Only the content moved: its cards follow it, the rest of the canvas stays.
    UILayout::RunMoved(content.Get());
    Clamp();
}

// The content stays over the viewport: no gap at either edge. Content smaller
// than the viewport cannot scroll; it sits where its pivot says (a pivot of
// 0.5 centres it, 0 puts it at the left or bottom edge).
void ScrollRect::Clamp() {
    RectTransform* view = View();
    if (!content || !view) return;
    Rect c = content->screenRect(), v = view->screenRect();
    float scale = Scale();
    Vector2 fix{};
    if (horizontal) {
        if (c.width <= v.width)
            fix.x = v.x + (v.width - c.width) * content->pivot.x - c.x;
        else if (c.x > v.x)
            fix.x = v.x - c.x;
        else if (c.xMax() < v.xMax())
            fix.x = v.xMax() - c.xMax();
    }
    if (vertical) {
        if (c.height <= v.height)
            fix.y = v.y + (v.height - c.height) * content->pivot.y - c.y;
        else if (c.y > v.y)
            fix.y = v.y - c.y;
        else if (c.yMax() < v.yMax())
            fix.y = v.yMax() - c.yMax();
    }
    if (fix.x == 0 && fix.y == 0) return;
    if (fix.x != 0) velocity.x = 0;
    if (fix.y != 0) velocity.y = 0;
    content->anchoredPosition = content->anchoredPosition + fix / scale;
    UILayout::RunMoved(content.Get());
}

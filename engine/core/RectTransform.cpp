/*
 * Places a UI rectangle by anchors, pivot, position and size, or by the offsets of its two
 * opposite corners. The offsets are computed when asked for, so their setters work by rewriting
 * size and position.
 */
#include "platform/ui.h"

void RectTransform::StretchToParent(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsetMin({left, bottom});
    SetOffsetMax({-right, -top});
}

void RectTransform::AnchorAt(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

// With the anchors fixed, offsetMin = anchoredPosition - sizeDelta * pivot and
// offsetMax = anchoredPosition + sizeDelta * (1 - pivot).
Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition.x - sizeDelta.x * pivot.x, anchoredPosition.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition.x + sizeDelta.x * (1 - pivot.x), anchoredPosition.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // The opposite corner is read before the size changes, which is what holds it in place. On one
    // axis with pivot 0.5, size 100 and position 0 the offsets are -50 and 50; setting the minimum
    // to -30 gives size 80 and position 10.
    Vector2 max = offsetMax();
    sizeDelta = max - v;
    anchoredPosition = {v.x + sizeDelta.x * pivot.x, v.y + sizeDelta.y * pivot.y};
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 min = offsetMin();
    sizeDelta = v - min;
    anchoredPosition = {min.x + sizeDelta.x * pivot.x, min.y + sizeDelta.y * pivot.y};
}

Vector2 RectTransform::screenPivot() const {
    return {screenRect_.x + screenRect_.width * pivot.x, screenRect_.y + screenRect_.height * pivot.y};
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

#include "engine/core/UILayout.h"

#include <algorithm>

#include "platform/ui.h"

namespace {

RectTransform* ActiveChild(Transform* t) {
    RectTransform* child = RectTransform::Of(t);
    return child && child->gameObject()->activeSelf() && child->IsLive() ? child : nullptr;
}

// Calls `f` for each active child rectangle in order, with no list built:
// the pass runs over every UI object every frame.
template <class F>
void ForActiveChildren(RectTransform* rect, F&& f) {
    for (Transform* t : rect->children())
        if (RectTransform* child = ActiveChild(t)) f(child);
}

std::vector<RectTransform*> ActiveChildren(RectTransform* rect) {
    std::vector<RectTransform*> out;
    ForActiveChildren(rect, [&out](RectTransform* child) { out.push_back(child); });
    return out;
}

// The UI part types the pass looks up on every rectangle, by their UIKind
// bits rather than a dynamic_cast per component.
template <class T>
constexpr std::uint16_t KindOf();
template <>
constexpr std::uint16_t KindOf<LayoutElement>() { return UIKind::Element; }
template <>
constexpr std::uint16_t KindOf<LayoutGroup>() { return UIKind::LayoutGroup; }
template <>
constexpr std::uint16_t KindOf<ContentSizeFitter>() { return UIKind::Fitter; }
template <>
constexpr std::uint16_t KindOf<Text>() { return UIKind::Text; }
template <>
constexpr std::uint16_t KindOf<Image>() { return UIKind::Image; }

// GetComponent<T>, for those types.
template <class T>
T* Part(RectTransform* rect) {
    return rect->gameObject()->FirstOfUIKind<T>(KindOf<T>());
}

bool Ignored(RectTransform* rect) {
    auto* element = Part<LayoutElement>(rect);
    return element && element->ignoreLayout;
}

Vector2 Multiply(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// The component of that type on the rectangle when it is enabled: a disabled
// fitter, group, override, label or image takes no part in the layout.
template <class T>
T* Enabled(RectTransform* rect) {
    T* c = Part<T>(rect);
    return c && c->enabled() ? c : nullptr;
}

}  // namespace

void UILayout::RunAll() {
    for (Canvas* canvas : UI::CanvasesInDrawOrder()) RunCanvas(canvas);
}

void UILayout::RunCanvas(Canvas* canvas) {
    RectTransform* root = RectTransform::Of(canvas->transform());
    if (!root) return;
    Fit(root);
    PlaceRoot(canvas, root);
    Arrange(root);
}

// The canvas's own rectangle is the screen, in canvas units.
void UILayout::PlaceRoot(Canvas* canvas, RectTransform* root) {
    int w = Screen::width(), h = Screen::height();
    float scale = 1.0f;
    if (auto* scaler = canvas->GetComponent<CanvasScaler>()) scale = scaler->ComputeScaleFactor(w, h);
    canvas->SetScaleFactor(scale);
    root->size_ = {static_cast<float>(w) / scale, static_cast<float>(h) / scale};
    root->layoutRect_ = {0, 0, root->size_.x, root->size_.y};
    root->toScreenOffset_ = {0, 0};
    root->toScreenScale_ = {scale, scale};
    root->screenRect_ = {0, 0, static_cast<float>(w), static_cast<float>(h)};
}

void UILayout::RunMoved(RectTransform* rect) {
    // The way up, from `rect` to the topmost canvas above it.
    constexpr std::size_t kDeepest = 64;
    Transform* way[kDeepest];
    std::size_t n = 0, top = kDeepest;
    Canvas* canvas = nullptr;
    for (Transform* t = rect; t; t = t->parent()) {
        if (n == kDeepest) return LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) {
            canvas = c;
            top = n;
        }
        way[n++] = t;
    }
    if (!canvas) return;
    RectTransform* root = RectTransform::Of(way[top]);
    if (!root) return;
    if (top == 0) return RunCanvas(canvas);
    // Every step of the way a live, active rectangle that no layout group
    // places (a group places each child by its siblings' sizes); otherwise
    // the whole canvas, as a forced refresh does it.
    for (std::size_t i = 0; i < top; ++i)
        if (!ActiveChild(way[i]) || Part<LayoutGroup>(static_cast<RectTransform*>(way[i + 1])))
            return RunCanvas(canvas);
    // The rectangles above it again from their own fields, so a turned
    // screen or a resized view counts; their fitters size them by their own
    // label or picture, as none of them holds a group.
    PlaceRoot(canvas, root);
    for (std::size_t i = top - 1; i >= 1; --i) {
        auto* r = static_cast<RectTransform*>(way[i]);
        FitSelf(r);
        Place(static_cast<RectTransform*>(way[i + 1]), r);
    }
    auto* parent = static_cast<RectTransform*>(way[1]);
    const Vector2 oldSize = rect->size_, oldScale = rect->toScreenScale_, oldOffset = rect->toScreenOffset_;
    if (Enabled<ContentSizeFitter>(rect)) Fit(rect);
    Place(parent, rect);
    if (!(rect->size_ == oldSize) || !(rect->toScreenScale_ == oldScale)) {
        Arrange(rect);
        return;
    }
    // Only moved: what it holds moves with it, as the last pass laid it out.
    const Vector2 by = rect->toScreenOffset_ - oldOffset;
    if (by.x != 0 || by.y != 0) ForActiveChildren(rect, [by](RectTransform* child) { Shift(child, by); });
}

void UILayout::Shift(RectTransform* rect, Vector2 by) {
    rect->toScreenOffset_ = rect->toScreenOffset_ + by;
    rect->screenRect_.x += by.x;
    rect->screenRect_.y += by.y;
    ForActiveChildren(rect, [by](RectTransform* child) { Shift(child, by); });
}

// Children first: a fitter's size depends on the sizes of what it holds.
void UILayout::Fit(RectTransform* rect) {
    ForActiveChildren(rect, [](RectTransform* child) { Fit(child); });
    FitSelf(rect);
}

void UILayout::FitSelf(RectTransform* rect) {
    auto* fitter = Enabled<ContentSizeFitter>(rect);
    if (!fitter) return;
    using Mode = ContentSizeFitter::FitMode;
    if (fitter->horizontalFit != Mode::Unconstrained) rect->sizeDelta.x = LayoutUtility::GetPreferredWidth(rect);
    if (fitter->verticalFit != Mode::Unconstrained) rect->sizeDelta.y = LayoutUtility::GetPreferredHeight(rect);
}

void UILayout::Arrange(RectTransform* rect) {
    if (Part<LayoutGroup>(rect)) ArrangeGroup(rect);
    ForActiveChildren(rect, [rect](RectTransform* child) {
        Place(rect, child);
        Arrange(child);
    });
}

void UILayout::Place(RectTransform* parent, RectTransform* child) {
    Vector2 p = parent->size_;
    Vector2 a0 = Multiply(child->anchorMin, p), a1 = Multiply(child->anchorMax, p);
    Vector2 size = (a1 - a0) + child->sizeDelta;
    size = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
    Vector2 pivotPos = a0 + Multiply(a1 - a0, child->pivot) + child->anchoredPosition;
    Vector3 s3 = child->localScale();
    Vector2 scale{s3.x, s3.y};
    child->size_ = size;
    child->layoutRect_ = {pivotPos.x - size.x * child->pivot.x, pivotPos.y - size.y * child->pivot.y, size.x, size.y};
    // Child-local q maps to parent-local pivotPos + (q - size * pivot) * scale.
    Vector2 corner = pivotPos - Multiply(Multiply(size, child->pivot), scale);
    child->toScreenScale_ = Multiply(parent->toScreenScale_, scale);
    child->toScreenOffset_ = parent->toScreenOffset_ + Multiply(parent->toScreenScale_, corner);
    Rect r{child->toScreenOffset_.x, child->toScreenOffset_.y, size.x * child->toScreenScale_.x,
           size.y * child->toScreenScale_.y};
    if (r.width < 0) {
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
    child->screenRect_ = r;
}

// Sets the children's anchors, positions and (when it controls them) sizes.
void UILayout::ArrangeGroup(RectTransform* rect) {
    auto* group = Part<LayoutGroup>(rect);
    if (!group->isActiveAndEnabled()) return;
    std::vector<RectTransform*> children;
    for (RectTransform* c : ActiveChildren(rect))
        if (!Ignored(c)) children.push_back(c);
    if (children.empty()) return;
    bool row = group->horizontal();
    Vector2 inner{rect->size_.x - group->padding.left - group->padding.right,
                  rect->size_.y - group->padding.top - group->padding.bottom};
    std::vector<Vector2> sizes;
    float mainTotal = 0;
    for (RectTransform* c : children) {
        Vector2 s = c->sizeDelta;
        if (group->childControlWidth) s.x = LayoutUtility::GetPreferredWidth(c);
        if (group->childControlHeight) s.y = LayoutUtility::GetPreferredHeight(c);
        if (row && group->childControlHeight && group->childForceExpandHeight) s.y = inner.y;
        if (!row && group->childControlWidth && group->childForceExpandWidth) s.x = inner.x;
        sizes.push_back(s);
        mainTotal += row ? s.x : s.y;
    }
    float gaps = group->spacing * static_cast<float>(children.size() - 1);
    // Force-expanding the main axis shares the free space out evenly.
    bool expandMain = row ? (group->childControlWidth && group->childForceExpandWidth)
                          : (group->childControlHeight && group->childForceExpandHeight);
    float free = (row ? inner.x : inner.y) - mainTotal - gaps;
    if (expandMain && free > 0) {
        float each = free / static_cast<float>(children.size());
        for (Vector2& s : sizes) (row ? s.x : s.y) += each;
        mainTotal += free;
        free = 0;
    }
    int a = static_cast<int>(group->childAlignment);
    int column = a % 3, line = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float mainFraction = row ? column * 0.5f : line * 0.5f;
    float cursor = (row ? group->padding.left : group->padding.top) + std::max(0.0f, free) * mainFraction;
    for (std::size_t i = 0; i < children.size(); ++i) {
        RectTransform* c = children[i];
        Vector2 s = sizes[i];
        float x, y;  // lower-left corner in the group's rectangle
        if (row) {
            x = cursor;
            float crossFree = inner.y - s.y;
            y = group->padding.bottom + crossFree * (1.0f - line * 0.5f);
            cursor += s.x + group->spacing;
        } else {
            y = rect->size_.y - cursor - s.y;
            float crossFree = inner.x - s.x;
            x = group->padding.left + crossFree * column * 0.5f;
            cursor += s.y + group->spacing;
        }
        c->anchorMin = c->anchorMax = {0, 0};
        c->sizeDelta = s;
        c->anchoredPosition = {x + s.x * c->pivot.x, y + s.y * c->pivot.y};
    }
}

namespace LayoutUtility {

float GetPreferredWidth(RectTransform* rect) {
    if (auto* e = Enabled<LayoutElement>(rect); e && e->preferredWidth >= 0) return e->preferredWidth;
    if (auto* group = Enabled<LayoutGroup>(rect)) {
        float total = 0, widest = 0;
        int n = 0;
        for (RectTransform* c : ActiveChildren(rect)) {
            if (Ignored(c)) continue;
            float w = group->childControlWidth ? GetPreferredWidth(c) : c->sizeDelta.x;
            total += w;
            widest = std::max(widest, w);
            ++n;
        }
        float pad = group->padding.left + group->padding.right;
        if (group->horizontal()) return pad + total + group->spacing * static_cast<float>(std::max(0, n - 1));
        return pad + widest;
    }
    if (auto* text = Enabled<Text>(rect)) return text->preferredWidth();
    if (auto* image = Enabled<Image>(rect); image && image->sprite) return image->sprite->rect().width;
    return 0;
}

float GetPreferredHeight(RectTransform* rect) {
    if (auto* e = Enabled<LayoutElement>(rect); e && e->preferredHeight >= 0) return e->preferredHeight;
    if (auto* group = Enabled<LayoutGroup>(rect)) {
        float total = 0, tallest = 0;
        int n = 0;
        for (RectTransform* c : ActiveChildren(rect)) {
            if (Ignored(c)) continue;
            float h = group->childControlHeight ? GetPreferredHeight(c) : c->sizeDelta.y;
            total += h;
            tallest = std::max(tallest, h);
            ++n;
        }
        float pad = group->padding.top + group->padding.bottom;
        if (!group->horizontal()) return pad + total + group->spacing * static_cast<float>(std::max(0, n - 1));
        return pad + tallest;
    }
    if (auto* text = Enabled<Text>(rect)) return text->preferredHeight();
    if (auto* image = Enabled<Image>(rect); image && image->sprite) return image->sprite->rect().height;
    return 0;
}

}  // namespace LayoutUtility

namespace LayoutRebuilder {
void ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect) return;
    // The whole canvas: a rectangle's place depends on its ancestors and siblings.
    Canvas* top = nullptr;
    for (Transform* t = rect; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) top = c;
    if (top) UILayout::RunCanvas(top);
}
}  // namespace LayoutRebuilder

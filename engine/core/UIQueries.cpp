/*
 * Answers questions about the laid-out UI: which canvases draw and in what order, which graphics
 * each holds, and which objects lie under a screen point. One recursive walk serves both graphic
 * visiting and hit testing, carrying the clip rectangle and opacity down from parent to child. Hit
 * testing reverses the draw order to put the topmost object first. Screen rectangles are read as
 * the layout pass last stored them, so results are as fresh as that pass.
 */
#include <algorithm>

#include "engine/core/World.h"
#include "platform/ui.h"

namespace {

// One enabled group that does not block raycasts, on the object or anywhere above it, is enough to
// let the pointer through.
bool Blocks(GameObject* go) {
    for (Transform* t = go->transform(); t; t = t->parent())
        if (auto* group = t->gameObject()->FirstOfUIKind<CanvasGroup>(UIKind::Group))
            if (group->enabled() && !group->blocksRaycasts) return false;
    return true;
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give zero size, not a negative one: spans 0 to 10 and 20 to 30
    // give x 20, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The opacity that the enabled canvas groups on `t` and every object above it
// give what lies under them.
float GroupAlphaAbove(Transform* t) {
    float alpha = 1.0f;
    for (; t; t = t->parent())
        if (auto* group = t->gameObject()->FirstOfUIKind<CanvasGroup>(UIKind::Group); group && group->enabled())
            alpha *= group->alpha;
    return alpha;
}

// One look at each object's components finds its mask, its group and its
// graphics: the walk runs every frame over every UI object.
void Walk(Transform* t, const Rect* clip, float alpha, const UI::GraphicVisitor& visit) {
    GameObject* go = t->gameObject();
    // Returning here skips the whole subtree, so children of an inactive object are not visited.
    if (!go->IsLive() || !go->activeSelf()) return;
    // The first eight graphics sit on the stack, so a usual object needs no heap allocation.
    // Graphic number 9 goes to moreGraphics[0].
    constexpr int kInline = 8;
    Graphic* inlineGraphics[kInline];
    std::vector<Graphic*> moreGraphics;
    int graphics = 0;
    RectMask2D* mask = nullptr;
    CanvasGroup* group = nullptr;
    // An object that never held a graphic, mask or group has none to find.
    if (go->uiKinds() & (UIKind::Graphic | UIKind::Mask | UIKind::Group)) go->ForEachComponent([&](Component* c) {
        const std::uint16_t kinds = c->uiKinds();
        if (kinds & UIKind::Graphic) {
            auto* g = static_cast<Graphic*>(c);
            if (graphics < kInline)
                inlineGraphics[graphics] = g;
            else
                moreGraphics.push_back(g);
            ++graphics;
        } else if (kinds & UIKind::Mask) {
            if (!mask) mask = static_cast<RectMask2D*>(c);
        } else if (kinds & UIKind::Group) {
            if (!group) group = static_cast<CanvasGroup*>(c);
        }
    });
    // The first of each kind counts, as GetComponent would find it.
    if (group && group->enabled()) alpha *= group->alpha;
    // Lives in this call's frame while `clip` points at it through the recursion. Visitors must
    // copy the rectangle if they need it later.
    Rect own;
    if (RectTransform* rect = mask && mask->enabled() ? RectTransform::Of(t) : nullptr) {
        // A nested mask can only narrow the clip it inherits. It applies to this object's own
        // graphics as well as its children.
        own = clip ? Intersect(*clip, rect->screenRect()) : rect->screenRect();
        clip = &own;
    }
    for (int i = 0; i < graphics; ++i) {
        Graphic* g = i < kInline ? inlineGraphics[i] : moreGraphics[static_cast<std::size_t>(i - kInline)];
        if (g->enabled()) visit(g, clip, alpha);
    }
    // Children come after the object's own graphics and in sibling order, which makes visiting
    // order the draw order.
    for (Transform* child : t->children()) Walk(child, clip, alpha, visit);
}

}  // namespace

Canvas::Canvas() { World::Enlist(this); }
Canvas::~Canvas() { World::Delist(this); }

namespace UI {

std::vector<Canvas*> CanvasesInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : World::Current().Enlisted<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        Transform* parent = c->transform()->parent();
        // The search starts at the parent, so the canvas does not find itself.
        if (parent && parent->gameObject()->GetComponentInParent<Canvas>()) continue;  // nested: drawn with its root
        out.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep their enlisted order and do not swap
    // between frames.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

void ForEachGraphic(Canvas* canvas, const std::function<void(Graphic*, const Rect*)>& visit) {
    // The three-parameter lambda selects the other overload; with two parameters this would call
    // itself.
    ForEachGraphic(canvas, [&visit](Graphic* g, const Rect* clip, float) { visit(g, clip); });
}

void ForEachGraphic(Canvas* canvas, const GraphicVisitor& visit) {
    Transform* root = canvas->transform();
    // The walk starts at the canvas, so the opacity of groups above it has to be passed in. Two
    // nested groups of 0.5 start it at 0.25.
    Walk(root, nullptr, GroupAlphaAbove(root->parent()), visit);
}

// Appends to `hits` without clearing it, topmost first. Canvases are taken from last drawn to
// first, and so are the graphics in each.
void HitTest(Vector2 screen, std::vector<GameObject*>& hits) {
    std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        std::vector<GameObject*> inCanvas;
        ForEachGraphic(*it, [&](Graphic* g, const Rect* clip) {
            if (!g->raycastTarget) return;
            auto* rect = g->rectTransform();
            if (!rect || !rect->screenRect().Contains(screen)) return;
            if (clip && !clip->Contains(screen)) return;
            // Left until last because it climbs the hierarchy, while the tests before it are
            // cheap.
            if (!Blocks(g->gameObject())) return;
            inCanvas.push_back(g->gameObject());
        });
        // Later in draw order is on top.
        for (auto hit = inCanvas.rbegin(); hit != inCanvas.rend(); ++hit)
            if (std::find(hits.begin(), hits.end(), *hit) == hits.end()) hits.push_back(*hit);
    }
}

GameObject* CreateCanvas(const std::string& name, Vector2 referenceResolution, float match) {
    // The RectTransform must be there from the start: layout skips a canvas without one.
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    go->AddComponent<Canvas>();
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = referenceResolution;
    scaler->matchWidthOrHeight = match;
    return go;
}

GameObject* CreateUIObject(const std::string& name, Transform* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent);
}

}  // namespace UI

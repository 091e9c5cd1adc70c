#include "menus/ToolPanel.h"

#include <vector>

#include "data/PersistentData.h"
#include "menus/ToolButton.h"
#include "platform/log.h"

namespace {

void Show(const Ref<GameObject>& go, bool shown) {
    if (GameObject* target = go.Get()) target->SetActive(shown);
}

}  // namespace

// An absent point counts as the origin, so callers need no null check of their own.
Vector3 ToolPanel::PointOf(const Transform* point) {
    if (!point) return {};
    if (auto* rect = dynamic_cast<const RectTransform*>(point); rect && rect->canvas()) {
        const Vector2 pivot = rect->screenPivot();
        return {pivot.x, pivot.y, 0.0f};
    }
    return point->position();
}

void ToolPanel::Awake() {
    BuildButtons();
    // Laid out first: the position is taken from where the new buttons stand.
    if (RectTransform* contents = _ContentsRect.Get()) LayoutRebuilder::ForceRebuildLayoutImmediate(contents);
    if (ScrollRect* strip = _ScrollRect.Get()) strip->SetHorizontalNormalizedPosition(0.0f);
}

void ToolPanel::BuildButtons() {
    // Every check that can fail comes before the old children are destroyed, so a panel that
    // cannot be filled keeps what it has.
    if (_CategoryName.empty()) return;
    PersistentData* data = PersistentData::Instance();
    std::shared_ptr<ToolCategory> category =
        data && data->ToolDataHolder ? data->ToolDataHolder->FindCategory(_CategoryName) : nullptr;
    if (!category) {
        Debug::LogWarning("The tool list has no category " + _CategoryName + "; the panel keeps the buttons it has");
        return;
    }
    RectTransform* contents = _ContentsRect.Get();
    if (!contents) {
        Debug::LogError(name() + ": the panel has no contents rectangle; its tools get no buttons");
        return;
    }
    // Copied first: destroying goes on while the children are walked.
    const std::vector<Transform*> old = contents->children();
    for (Transform* child : old) Object::Destroy(child->gameObject());
    for (const std::shared_ptr<ToolData>& tool : category->ToolDatas) {
        if (!tool) continue;
        GameObject* copy = Instantiate(_ToolButtonTemplate, contents);
        ToolButton* button = copy ? copy->GetComponent<ToolButton>() : nullptr;
        // One failed copy costs only its own tool a button; the loop goes on with the next.
        if (!button) {
            Debug::LogError(name() + ": the tool button template makes no ToolButton; " + tool->ID + " has no button");
            if (copy) Object::Destroy(copy);
            continue;
        }
        copy->SetName(tool->ID);
        button->SetData(tool);
    }
}

void ToolPanel::Start() { StartRoutine(DecideScrolling()); }

void ToolPanel::LateUpdate() {
    if (ScrollEnabled) ShowArrowsForPosition();
}

// An arrow shows while there are buttons out of view on its side, so at
// either end of the strip the buttons there are free to tap.
void ToolPanel::ShowArrowsForPosition() {
    ScrollRect* strip = _ScrollRect.Get();
    if (!strip) return;
    constexpr float kEnd = 0.005f;
    const float position = strip->horizontalNormalizedPosition();
    Show(_LeftArrow, position > kEnd);
    Show(_RightArrow, position < 1.0f - kEnd);
}

Routine ToolPanel::DecideScrolling() {
    co_await NextFrame();
    ScrollRect* strip = _ScrollRect.Get();
    RectTransform* contents = _ContentsRect.Get();
    if (!strip || !contents) co_return;
    auto* view = static_cast<RectTransform*>(strip->transform());
    if (view->size().x < contents->size().x) {
        strip->SetEnabled(true);
        ScrollEnabled = true;
        // From its left end, also when buttons came after the panel was
        // built (the paint colours make theirs at their own start).
        strip->SetHorizontalNormalizedPosition(0.0f);
        ShowArrowsForPosition();
        co_return;
    }
    MoveEdgeOntoCentre();
    strip->SetEnabled(false);
    Show(_LeftArrow, false);
    Show(_RightArrow, false);
    ScrollEnabled = false;
    strip->SetHorizontalNormalizedPosition(0.5f);
}

// A UI point is moved by its anchored position, in its canvas's units.
void ToolPanel::MoveEdgeOntoCentre() {
    Transform* edge = EdgePoint.Get();
    Transform* centre = CenterPoint.Get();
    if (!edge || !centre) return;
    auto* rect = dynamic_cast<RectTransform*>(edge);
    if (!rect || !rect->canvas()) {
        edge->SetPosition(PointOf(centre));
        return;
    }
    const Vector3 from = PointOf(edge), to = PointOf(centre);
    // Screen pixels per unit of the rectangle's parent, scaled parents included.
    float scale = rect->canvas()->scaleFactor() > 0.0f ? rect->canvas()->scaleFactor() : 1.0f;
    // The parent's drawn width over its own width includes every scale above it; the canvas factor
    // serves only when that width is unusable.
    if (auto* parent = dynamic_cast<RectTransform*>(rect->parent()); parent && parent->size().x > 0.0f)
        scale = parent->screenRect().width / parent->size().x;
    // For a parent 960 units wide drawn over 1920 pixels the scale is 2, so an edge at pixel 700
    // and a centre at 400 give a shift of (400 - 700) / 2 = -150 units.
    rect->anchoredPosition = rect->anchoredPosition + Vector2{(to.x - from.x) / scale, (to.y - from.y) / scale};
    LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

#pragma once
// A horizontal strip of tool buttons for one tool category. It builds one
// button per tool the first time it is shown, turns scrolling and its two
// arrows on only when the buttons do not fit, and gives its buttons the
// centre and fade distance their opacity is measured by.

#include <string>

#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/ui.h"

class ToolPanel : public Component {
public:
    // The strip's centre, and a point towards its edge: the distance between
    // them is the full fade distance (scene data).
    Ref<Transform> CenterPoint;
    Ref<Transform> EdgePoint;
    // A button's opacity by its distance from the centre over the fade
    // distance: 0 at the centre, 1 at the fade distance, more beyond it.
    AnimationCurve AlphaCurve;
    // Written by the start routine: true when the buttons overflow the strip.
    bool ScrollEnabled = false;

    Ref<ScrollRect> _ScrollRect;
    // The parent of the buttons; its width is compared with the strip's.
    Ref<RectTransform> _ContentsRect;
    // Shown only while scrolling is possible, each while there are buttons
    // out of view on its side.
    Ref<GameObject> _LeftArrow;
    Ref<GameObject> _RightArrow;
    // The Name of the tool category shown; none leaves the strip's children as they are.
    std::string _CategoryName;
    // Copied once per tool; a template whose root carries a ToolButton.
    Template _ToolButtonTemplate;

    // Where a point of the strip stands for distances: a UI rectangle's pivot
    // on screen, any other transform's world position.
    static Vector3 PointOf(const Transform* point);

    std::string TypeName() const override { return "ToolPanel"; }

protected:
    // The first time the strip is shown: its buttons, from the tool list.
    void Awake() override;
    // Once before the first frame: decides scrolling a frame later, when the
    // new buttons have been laid out.
    void Start() override;

    // Every frame, after the scroll steps: the arrows follow the strip's position.
    void LateUpdate() override;

private:
    Routine DecideScrolling();
    void ShowArrowsForPosition();
    void BuildButtons();
    void MoveEdgeOntoCentre();
};

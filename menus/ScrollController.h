#pragma once
// Steps the horizontal scroll view on its own object by one child of the
// content per call, with a timed glide. One step is 1 / n of the whole
// scroll range for n children of the content, or, for a row of cards, the
// way to the next child's centre (see StepMode). The left step raises the
// position (the content slides left and the view moves towards the right
// end); the right step lowers it.

#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/ui.h"

class ScrollController : public Component {
public:
    // ---- scene data ----
    // Glide progress per second: a glide lasts about 1 / _MoveSpeed seconds.
    float _MoveSpeed = 4.0f;
    // ShareOfRange: a step is 1 / n of the range. CentreNextChild: a step
    // centres the next child in the view (as far as the ends allow), so a
    // row of cards of any pitch lands each card in the middle; a step during
    // a glide goes on from the child the glide was heading for.
    enum class StepMode { ShareOfRange, CentreNextChild };
    StepMode _StepMode = StepMode::ShareOfRange;

    // Tap handlers of the step controls. A step during a glide stops it and
    // starts from the position reached, with the target computed from there.
    void MoveHorizontalLeft();
    void MoveHorizontalRight();
    // Glides the horizontal position from where it is to `target` (0 left
    // end, 1 right end); the last step sets exactly `target`.
    Routine Move(float target);

    ScrollRect* scrollRect() const { return _scrollRect.Get(); }
    std::string TypeName() const override { return "ScrollController"; }

protected:
    // The scroll view is added with this component, before the build ends.
    void Awake() override;
    // Its glide ends with the object: the next step starts afresh.
    void OnDisable() override { aimedChild_ = -1; }

private:
    Ref<ScrollRect> _scrollRect;
    // The child the running glide centres (CentreNextChild), or -1.
    int aimedChild_ = -1;
    // Stops any glide and starts one towards p + `direction` / n, clamped to 0..1.
    void Step(float direction);
    // The position that centres the child one step from the current one, or
    // from the aimed one during a glide.
    float CentringTarget(ScrollRect& scroll, float direction);
};

#pragma once
// The UI layout pass: fitters bottom-up, then rectangles and layout groups
// top-down, for every canvas. Runs once per frame in the layout phase and on
// LayoutRebuilder::ForceRebuildLayoutImmediate.

class Canvas;
class RectTransform;

class UILayout {
public:
    static void RunAll();
    static void RunCanvas(Canvas* canvas);

private:
    static void Fit(RectTransform* rect);
    static void Arrange(RectTransform* rect);
    static void ArrangeGroup(RectTransform* rect);
    static void Place(RectTransform* parent, RectTransform* child);
};

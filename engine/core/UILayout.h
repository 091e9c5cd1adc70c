#pragma once
// The UI layout pass: fitters bottom-up, then rectangles and layout groups
// top-down, for every canvas. Runs once per frame in the layout phase and on
// LayoutRebuilder::ForceRebuildLayoutImmediate.

#include "platform/math.h"

class Canvas;
class RectTransform;

class UILayout {
public:
    static void RunAll();
    static void RunCanvas(Canvas* canvas);
    // After `rect` moved (its anchored position changed): places it again and
    // moves what it holds along, instead of laying out its whole canvas. The
    // rectangles above it are placed again from their own fields; a changed
    // size or scale lays its subtree out again; when a layout group places
    // it or anything above it, the whole canvas is laid out. What it holds
    // keeps the rectangles of the last pass, moved: the frame's layout pass
    // lays everything out afresh before drawing.
    static void RunMoved(RectTransform* rect);

private:
    static void PlaceRoot(Canvas* canvas, RectTransform* root);
    static void Fit(RectTransform* rect);
    // The fitter of `rect` alone, from what it holds as it stands.
    static void FitSelf(RectTransform* rect);
    static void Shift(RectTransform* rect, Vector2 by);
    static void Arrange(RectTransform* rect);
    static void ArrangeGroup(RectTransform* rect);
    static void Place(RectTransform* parent, RectTransform* child);
};

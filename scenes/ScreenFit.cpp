/*
 * Creates canvases with a ScaleModifier, and safe-area rectangles whose SaveArea holds a reference
 * to the canvas they belong to.
 */
#include "scenes/ScreenFit.h"

#include "framework/SaveArea.h"
#include "framework/ScaleModifier.h"

namespace ScreenFit {

GameObject* CreateCanvas(const std::string& name) {
    // Authored halfway between width and height; the modifier decides.
    GameObject* canvas = UI::CreateCanvas(name, kReferenceResolution, 0.5f);
    canvas->AddComponent<ScaleModifier>();
    return canvas;
}

Transform* AddSafeArea(Transform* parent) {
    GameObject* go = UI::CreateUIObject("SafeArea", parent);
    auto* rect = static_cast<RectTransform*>(go->transform());
    rect->StretchToParent();
    auto* area = go->AddComponent<SaveArea>();
    // The canvas is looked up from the new rectangle, so the parent should already be under one;
    // with none found, the reference is null.
    Canvas* canvas = rect->canvas();
    area->_CanvasRect = Ref<RectTransform>(canvas ? static_cast<RectTransform*>(canvas->transform()) : nullptr);
    return go->transform();
}

}  // namespace ScreenFit

/*
 * Works out the colour a UI element is drawn with: its own colour times a button's tint, faded by
 * enabled canvas groups on the object and its parents. The second overload takes the group fade
 * ready-made and skips the parent walk.
 */
#include "platform/ui.h"

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? RectTransform::Of(transform()) : nullptr;
}

Color Graphic::EffectiveColor() const {
    Color c = color;
    if (!gameObject()) return c;  // not attached to an object yet
    if (auto* button = gameObject()->FirstOfUIKind<Button>(UIKind::Button)) c = c * button->tint();
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* group = t->gameObject()->FirstOfUIKind<CanvasGroup>(UIKind::Group); group && group->enabled())
            c.a *= group->alpha;
    return c;
}

Color Graphic::EffectiveColor(float groupAlpha) const {
    Color c = color;
    if (!gameObject()) return c;
    if (auto* button = gameObject()->FirstOfUIKind<Button>(UIKind::Button)) c = c * button->tint();
    c.a *= groupAlpha;
    return c;
}

/*
 * Counts a tap and passes it to onClick only while neither the button nor an enabled CanvasGroup
 * found on its object or an ancestor blocks interaction.
 */
#include "platform/ui.h"

void Button::OnTap() {
    if (!IsInteractable()) return;
    ++clicks_;
    onClick.Invoke();
}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* group = t->gameObject()->FirstOfUIKind<CanvasGroup>(UIKind::Group))
            if (group->enabled() && !group->interactable) return false;
    return true;
}

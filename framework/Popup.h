#pragma once
// Base of the game's popups: a single-instance component whose scene object
// is the popup. Visible exactly while that object is active; scene controls
// (a close button) call HidePopup.

#include "framework/SceneSingleton.h"
#include "platform/ui.h"

template <class T>
class Popup : public SceneSingleton<T> {
public:
    // Shows the popup, laid out at once so that it takes taps in this very
    // frame too (a second tap of a double tap lands on it, not behind it).
    virtual void ShowPopup() {
        this->gameObject()->SetActive(true);
        LayoutRebuilder::ForceRebuildLayoutImmediate(dynamic_cast<RectTransform*>(this->transform()));
    }
    virtual void HidePopup() { this->gameObject()->SetActive(false); }

protected:
    Popup() = default;
};

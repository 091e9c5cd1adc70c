#pragma once
// The message popup: a fixed text the player must see ("Not enough coins!",
// "Problem with ad provider."), with a control that hides it again.

#include <string>

#include "framework/Popup.h"
#include "platform/ui.h"

class InfoBox : public Popup<InfoBox> {
public:
    // The message line (scene data).
    Text* infoText = nullptr;

    // Puts `msg` into the message line as it stands, then shows the popup.
    // While it is up already, the new text replaces the old one.
    void Show(const std::string& msg);
    std::string TypeName() const override { return "InfoBox"; }
};

/*
 * Sets the message before showing the popup, so the immediate layout in ShowPopup already has it.
 */
#include "framework/InfoBox.h"

#include "platform/log.h"

void InfoBox::Show(const std::string& msg) {
    if (infoText)
        infoText->SetText(msg);
    else
        Debug::LogWarning("InfoBox has no message line; showing it empty instead of \"" + msg + "\"");
    ShowPopup();
}

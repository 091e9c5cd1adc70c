/*
 * Shows the settings popup through its bound instance, or logs a warning without one.
 */
#include "framework/SettingsManager.h"

#include "platform/log.h"

void SettingsManager::Open() {
    if (SettingsManager* settings = Instance())
        settings->ShowPopup();
    else
        Debug::LogWarning("There is no settings popup in this run; the settings control does nothing");
}

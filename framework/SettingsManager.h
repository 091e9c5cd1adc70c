#pragma once
// The settings popup. What it shows (the sound and haptics switches) is
// scene data; the component itself only shows and hides it.

#include "framework/Popup.h"

class SettingsManager : public Popup<SettingsManager> {
public:
    // What every settings control does: shows the popup. A run without one
    // (a bare test scene) says so in the log instead of doing nothing silently.
    static void Open();
    std::string TypeName() const override { return "SettingsManager"; }
};

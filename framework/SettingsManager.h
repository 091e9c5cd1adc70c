#pragma once
// The settings popup. What it shows (the sound and haptics switches) is
// scene data; the component itself only shows and hides it.

#include "framework/Popup.h"

class SettingsManager : public Popup<SettingsManager> {
public:
    std::string TypeName() const override { return "SettingsManager"; }
};

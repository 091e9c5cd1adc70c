#pragma once
// Marks the UI canvas that survives scene loads. Overlays that must outlive
// a scene change (the loading overlay above all) and the popups every scene
// calls sit under it.

#include "framework/PersistentSingleton.h"

class PersistentCanvas : public PersistentSingleton<PersistentCanvas> {
public:
    std::string TypeName() const override { return "PersistentCanvas"; }
};

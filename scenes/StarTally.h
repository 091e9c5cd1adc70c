#pragma once
// The level select's count of stars earned over all levels, out of three
// per level ("7/120"), shown once the scene starts.

#include "platform/scene.h"
#include "platform/ui.h"

class StarTally : public Component {
public:
    // ---- scene data ----
    Ref<Text> _Label;

    std::string TypeName() const override { return "StarTally"; }

protected:
    // PersistentData holds the level list with the saved progress applied.
    void Start() override;
};

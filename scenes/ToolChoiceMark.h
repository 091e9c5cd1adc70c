#pragma once
// Marks a tool panel's button while what it chose is in use: a tool
// button while the lathe holds the tool it put there, a colour button while
// a paint tool on the lathe paints in its colour. The mark follows the lathe
// itself, so a tool taken away at a stage change, or a fresh brush that
// starts white, is never shown as chosen.

#include "platform/scene.h"
#include "platform/ui.h"

class ToolChoiceMark : public Component {
public:
    // Shown while chosen (scene data).
    Ref<GameObject> _Mark;
    // Tinted _Chosen while chosen and _Idle otherwise, when set.
    Ref<Image> _Plate;
    Color _Idle = Color::White();
    Color _Chosen = Color::White();

    // Whether this object's tool or colour button has its choice in use.
    bool Chosen() const;
    std::string TypeName() const override { return "ToolChoiceMark"; }

protected:
    void Update() override;

private:
    int shown_ = -1;  // unknown at first, then 0 or 1
};

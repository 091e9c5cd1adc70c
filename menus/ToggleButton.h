#pragma once
// A button of a group of alternatives (one group per ID): of the buttons of
// one ID only the last tapped stays active. The list of active buttons is
// shared by every group and kept for the whole run, across scene loads;
// buttons of an earlier scene are dropped from it when the next toggle
// button starts.

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"

class ToggleButton : public Component, public ITapHandler {
public:
    // The group key (scene data).
    std::string ID;
    // Whether the button starts active (scene data).
    bool activeOnStart = false;

    // The active buttons of all groups, in the order they became active;
    // made empty on first use.
    static std::vector<Ref<ToggleButton>>& currentActives();

    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;

    // The tap: the group's first listed active button goes (it may be this
    // one), then this one becomes active.
    void OnTap() final;

protected:
    void Start() override;
};

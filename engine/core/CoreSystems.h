#pragma once
// The frame systems both backends share: animation and effects after the
// routines, the UI layout pass, and the UI hit test for tap routing. A
// backend owns one for as long as it drives the world.

#include <vector>

class World;

class CoreSystems {
public:
    explicit CoreSystems(World& world);
    ~CoreSystems();
    CoreSystems(const CoreSystems&) = delete;
    CoreSystems& operator=(const CoreSystems&) = delete;

private:
    World& world_;
    std::vector<int> tokens_;
};

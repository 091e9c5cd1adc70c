#pragma once
// Base of every single-instance component. The start-up pass after each
// scene load calls Initialize on every singleton of the active scene.

#include "platform/scene.h"

class MonoSingleton : public Component {
public:
    // Binds this component as its class's instance, or removes it as a
    // duplicate. True when this component was kept; an override that does
    // more set-up does it only then, so a removed copy starts nothing.
    virtual bool Initialize() = 0;
};

#pragma once
// An object shown on one runtime platform only (a quit control on desktop,
// where there is no system back gesture). An object needed on two platforms
// is placed twice, once for each.

#include "platform/device.h"
#include "platform/scene.h"

class PlatformSpecificLayout : public Component {
public:
    // Scene data: the platform the object is shown on.
    RuntimePlatform _Platform = RuntimePlatform::Android;

    // Sets its object active on that platform and inactive on every other,
    // whatever the scene saved.
    void Initialize();

    std::string TypeName() const override { return "PlatformSpecificLayout"; }
};

#pragma once
// Makes a UI element pop in each time it is shown: it grows from nothing a
// little past its size and settles back, and a sound may play with it.

#include <functional>

#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/scene.h"

class PopIn : public Component {
public:
    float Duration = 0.35f;
    // Scale over the pop, time 0 to 1.
    AnimationCurve Scale{{{0.0f, 0.0f, 0.0f, 4.0f}, {0.6f, 1.22f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};
    // Played as the element appears, when PlaySoundIf (if set) agrees.
    Ref<AudioSource> Sound;
    std::function<bool()> PlaySoundIf;
    std::string TypeName() const override { return "PopIn"; }

protected:
    void OnEnable() override;

private:
    Routine Pop();
};

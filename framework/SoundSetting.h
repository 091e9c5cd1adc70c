#pragma once
// The sound control: an icon that shows whether sound is on, and a tap that
// switches it. Each time it is shown it writes the current choice back to
// the preference store and to the audio manager.

#include <memory>
#include <string>

#include "platform/texture.h"
#include "platform/ui.h"

class SoundSetting : public Component {
public:
    // Scene data.
    std::shared_ptr<Sprite> _OnIcon;
    std::shared_ptr<Sprite> _OffIcon;
    Image* _IconImage = nullptr;

    void Button_OnSoundToggleClick();
    std::string TypeName() const override { return "SoundSetting"; }

protected:
    void OnEnable() override;

private:
    void EnableSound();
    void DisableSound();
};

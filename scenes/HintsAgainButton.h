#pragma once
// The settings popup's "Show hints again": a tap clears the first level's
// hint flags, so its hints show again. While no hint is marked as shown
// there is nothing to bring back, and the button is shown dimmed and takes
// no tap; that is also how a tap shows it has been done.

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

class HintsAgainButton : public Component {
public:
    // The button on the same object.
    Button* _Button = nullptr;

    void Button_ShowHintsAgain();
    std::string TypeName() const override { return "HintsAgainButton"; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
};

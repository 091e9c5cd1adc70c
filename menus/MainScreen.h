#pragma once
// The main menu's front screen. Each time it becomes active (at the start,
// and back from the shop) its coin label shows the balance.

#include "platform/scene.h"
#include "platform/ui.h"

class MainScreen : public Component {
public:
    // ---- scene data ----
    Ref<Text> _CoinText;

    std::string TypeName() const override { return "MainScreen"; }

protected:
    void OnEnable() override;
};

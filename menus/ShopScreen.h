#pragma once
// The main menu's shop: every tool on sale, of all categories together, one
// entry each with its price or its owned check, and a video that pays 1000
// coins. The list and the coin label are rebuilt each time the screen
// becomes active, so they always match the balance and what is owned.

#include "platform/scene.h"
#include "platform/ui.h"

class ShopScreen : public Component {
public:
    // ---- scene data ----
    // One entry; its root carries a ShopButton.
    Template _ShopButtonTemplate;
    // Receives the entries, in category order and tool order.
    Ref<Transform> _Container;
    Ref<Text> _CoinText;

    // Asks for a rewarded video worth 1000 coins and refreshes the coin
    // labels at once (unchanged until the reward arrives).
    void Button_GetMoreCoinsVideo();

    std::string TypeName() const override { return "ShopScreen"; }

protected:
    void OnEnable() override;

private:
    void RebuildList();
};

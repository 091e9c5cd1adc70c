#pragma once
// The buy popup of the game scene: opened by a tap on a locked tool, it
// presents the tool in a shop entry and buys it with coins, or plays a
// rewarded video for 1000 coins. A successful buy takes the lock badges of
// the bought tool away and closes the popup; the player then taps the tool.

#include <functional>
#include <memory>
#include <string>

#include "framework/Popup.h"
#include "platform/ui.h"

struct ToolData;
class ShopButton;

class BuyToolPanel : public Popup<BuyToolPanel> {
public:
    // Scene data: the entry inside the popup that shows the tool and its price.
    Ref<ShopButton> _ShopButton;
    // Scene data: the popup's title, and what it says for the offer shown
    // (a tool or a paint colour), when set.
    Ref<Text> _Title;
    std::function<std::string(const ToolData&)> _TitleOf;

    void Show(const std::shared_ptr<ToolData>& toolToBuy);
    void Button_Buy();
    void Button_GetMoreCoins();

    const std::shared_ptr<ToolData>& toolToBuy() const { return _toolToBuy; }
    std::string TypeName() const override { return "BuyToolPanel"; }

private:
    std::shared_ptr<ToolData> _toolToBuy;
};

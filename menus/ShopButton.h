#pragma once
// One shop entry: a tool's picture with its price, or a check mark once the
// tool is owned. A tap buys the tool when the entry takes taps (`_Enabled`);
// a successful buy turns the entry into its owned look at once. The shop
// screen makes one per tool on sale, and the game scene's buy popup reuses
// a single one for whichever tool it offers.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

struct ToolData;

class ShopButton : public Component, public ITapHandler {
public:
    // ---- scene data ----
    Ref<Image> _ToolImage;
    Ref<Text> _CostText;
    Ref<GameObject> _CheckMark;
    // The tool's name, when the entry shows one, and how an ID reads as a
    // name (the ID itself without it).
    Ref<Text> _NameText;
    std::function<std::string(const std::string& id)> _NameOf;
    // The line that says what the tool is good at, when the entry shows one,
    // and how an ID reads as that line (empty without it).
    Ref<Text> _UseText;
    std::function<std::string(const std::string& id)> _UseOf;
    // The tool shown; set by SetData.
    std::shared_ptr<ToolData> _toolData;
    // Whether a tap buys; false once the tool is seen owned.
    bool _Enabled = true;
    // Shown over the entry of what is in use (the chosen wood), when set.
    Ref<GameObject> _ChosenMark;
    // What a tap on an owned entry does, when it does something (choosing
    // a wood); and what a successful buy does after the entry turns owned.
    std::function<void()> _OnOwnedTap;
    std::function<void()> _OnBought;

    // Shows the tool: picture and price, or the check mark when it is owned.
    // The entry first returns to its authored look (price shown, no check
    // mark, `_Enabled` as authored), so an entry reused for another tool
    // never keeps the previous tool's owned look.
    void SetData(const std::shared_ptr<ToolData>& toolData);

    // Shows the entry as owned: the check mark without the price; a tap no longer buys.
    void ShowOwned();
    void ShowChosen(bool chosen);

    // Buys the shown tool when the entry takes taps; on an owned entry, its owned tap.
    void OnTap() override;

    std::string TypeName() const override { return "ShopButton"; }

private:
    // `_Enabled` as the scene authored it, taken at the first SetData (the
    // buy popup's entry may get its first tool before it is ever active).
    std::optional<bool> authoredEnabled_;
};

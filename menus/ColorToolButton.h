#pragma once
// The button of one paint colour. A tap sets the lathe's paint colour and
// recolours the paint tool on the lathe; with no paint tool there it puts
// the paint tool on the lathe first and colours it a frame later, when the
// new tool has started (and reset the colour to white). A colour on sale
// shows its lock and price; a tap on it opens the buy popup instead.

#include <string>

#include "menus/ToolButton.h"

class BasicToolButton;

class ColorToolButton : public ToolButton {
public:
    // Scene data: the picture that shows the colour.
    Ref<Image> _ColorImage;
    // Scene data: the tool category whose buttons put a paint tool on the lathe.
    std::string _PaintCategoryName = "Paint";
    // Scene data: shows the price of a colour still to be bought, when set.
    Ref<Text> _PriceText;

    // A colour on sale: its offer, shown locked with its price until bought.
    void SetData(const std::shared_ptr<ToolData>& offer) override;

    void SetColorData(Color color);
    void OnToolClick() override;

    Color color() const { return _color; }
    std::string TypeName() const override { return "ColorToolButton"; }

private:
    // The first active button of a paint tool in the scene, or null.
    BasicToolButton* PaintToolButton() const;
    Color _color = Color::White();
};

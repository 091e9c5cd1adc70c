#pragma once
// Builds the row of paint colour buttons from a colour lookup texture: the
// texture's middle row holds _NumberOfColors bands of equal width, and each
// button takes the first column of its band. Colours past the free ones
// are locked until bought.

#include <memory>

#include "platform/scene.h"

struct ToolData;
#include "platform/texture.h"

class PaintColorsSetup : public Component {
public:
    // Scene data. The texture is read on the CPU.
    std::shared_ptr<Texture2D> _ColorLookupTexutre;
    // A template whose root carries a ColorToolButton.
    Template _ColorToolButtonTemplate;
    Ref<Transform> _ColorButtonContainer;
    int _NumberOfColors = 0;
    // The first colours every player has; each colour after them is sold
    // like a tool (its bought flag under "PaintColor" and its number from
    // 1), for _FirstColorPrice and _ColorPriceStep more for each next one.
    // A negative count makes every colour free.
    int _FreeColors = -1;
    int _FirstColorPrice = 0;
    int _ColorPriceStep = 0;

    static constexpr const char* kBoughtPrefix = "PaintColor";

    // The column and row read for colour `index`: index * (width / count) and
    // height / 2, in integer division. Pixel (0, 0) is the lower-left corner.
    static int SampleColumn(int width, int count, int index);
    static int SampleRow(int height) { return height / 2; }

    std::string TypeName() const override { return "PaintColorsSetup"; }

protected:
    void Start() override;

private:
    // The offer of colour `index` (from 0): locked, priced, its own key.
    std::shared_ptr<ToolData> ColorForSale(Color color, int index) const;
};

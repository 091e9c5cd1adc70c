/*
 * Carries a tapped colour to the paint tool. The colour goes into the wood controller first and
 * then to a paint tool found in the scene. With none found, the tap is forwarded to a button of
 * the paint category, and the colour is applied a second time on the next frame.
 */
#include "menus/ColorToolButton.h"

#include <algorithm>

#include "carving/WoodCuttingController.h"
#include "data/PersistentData.h"
#include "data/ToolData.h"
#include "framework/PersonalUtility.h"
#include "menus/BasicToolButton.h"
#include "platform/log.h"
#include "tools/PaintTool.h"

void ColorToolButton::SetColorData(Color color) {
    _color = color;
    if (Image* image = _ColorImage.Get()) image->color = color;
}

// A tool button counts as the paint tool's when its tool is one of the paint
// category's: the first active tool button of the scene may be a chisel's.
BasicToolButton* ColorToolButton::PaintToolButton() const {
    PersistentData* data = PersistentData::Instance();
    std::shared_ptr<ToolCategory> paint =
        data && data->ToolDataHolder ? data->ToolDataHolder->FindCategory(_PaintCategoryName) : nullptr;
    if (!paint) return nullptr;
    for (BasicToolButton* button : FindObjectsOfType<BasicToolButton>()) {
        const auto& tools = paint->ToolDatas;
        // Buttons without data are passed over. The match is on the same shared tool record, not
        // on equal contents.
        if (button->toolData() && std::find(tools.begin(), tools.end(), button->toolData()) != tools.end())
            return button;
    }
    return nullptr;
}

void ColorToolButton::SetData(const std::shared_ptr<ToolData>& offer) {
    if (Text* price = _PriceText.Get()) price->SetText(offer ? std::to_string(offer->CoinPrice) : "");
    ToolButton::SetData(offer);
}

void ColorToolButton::OnToolClick() {
    // A colour with no offer has no tool data and goes straight on to painting.
    if (_toolData && _toolData->Locked) {
        OpenBuyScreen();
        return;
    }
    WoodCuttingController* wood = WoodCuttingController::Instance();
    if (!wood) return;
    // Stored before the search for a brush, so the choice is kept even when neither a paint tool
    // nor its button is found.
    wood->PaintColor = _color;
    if (PaintTool* brush = FindObjectOfType<PaintTool>()) {
        brush->OnChangeColor(_color);
        return;
    }
    BasicToolButton* button = PaintToolButton();
    if (!button) {
        Debug::LogWarning("No paint tool button is shown; the colour waits for a paint tool");
        return;
    }
    button->OnToolClick();
    // Copied so that the delayed step uses the colour tapped, even if SetColorData changes the
    // button meanwhile.
    const Color color = _color;
    PersonalUtility::DelayByFrames(
        [color] {
            WoodCuttingController* lathe = WoodCuttingController::Instance();
            if (!lathe) return;
            lathe->PaintColor = color;
            if (PaintTool* brush = FindObjectOfType<PaintTool>()) brush->OnChangeColor(color);
        },
        1, this);
}

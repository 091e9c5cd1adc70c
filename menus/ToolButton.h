#pragma once
// A button of a tool panel: shows a tool's picture and, while the tool is
// locked, its lock badge, and fades by its distance from the panel's centre
// (at the fixed step) while the panel scrolls. What a tap does is the
// subclass's OnToolClick.

#include <memory>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

struct ToolData;
class ToolPanel;

class ToolButton : public Component, public ITapHandler {
public:
    // Scene data: the tool's picture and the lock badge.
    Ref<Image> toolImage;
    Ref<GameObject> lockObject;
    // Found before the first frame: the group opacity of the button's own
    // object and the nearest panel on it or above it.
    CanvasGroup* canvasGroup = nullptr;
    ToolPanel* toolPanel = nullptr;
    // The fade distance of the last opacity step.
    float maxDistance = 0.0f;

    // Shows the tool and its lock, then checks whether it was bought.
    virtual void SetData(const std::shared_ptr<ToolData>& toolData);
    virtual void OnToolClick() {}

    // A bought tool (its flag is 1 in the preference store) loses its badge
    // and its lock in memory. The flag only ever unlocks.
    void CheckLock();
    // Opens the buy popup for this button's tool.
    void OpenBuyScreen();

    // The tap: OnToolClick.
    void OnTap() final;

    const std::shared_ptr<ToolData>& toolData() const { return _toolData; }
    std::string TypeName() const override { return "ToolButton"; }

protected:
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

    std::shared_ptr<ToolData> _toolData;
};

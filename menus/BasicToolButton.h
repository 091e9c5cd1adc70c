#pragma once
// The button of an ordinary tool: a tap puts a fresh copy of the tool on the
// lathe in place of the one there, or opens the buy popup while the tool is
// locked.

#include "data/TemplateReference.h"
#include "menus/ToolButton.h"

class BasicToolButton : public ToolButton {
public:
    // The tool's template, from its data.
    TemplateReference ToolTemplate;

    void SetData(const std::shared_ptr<ToolData>& toolData) override;
    void OnToolClick() override;

    // The tool this button last put on the lathe, while it is there.
    GameObject* equipped() const { return equipped_.Get(); }
    std::string TypeName() const override { return "BasicToolButton"; }

private:
    Ref<GameObject> equipped_;
};

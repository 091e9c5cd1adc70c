/*
 * A tap goes through its checks for a locked tool, a missing lathe and a missing template before
 * it changes anything, so an early return leaves the lathe's tool in place.
 */
#include "menus/BasicToolButton.h"

#include "carving/WoodCuttingController.h"
#include "data/ToolData.h"
#include "platform/log.h"

void BasicToolButton::SetData(const std::shared_ptr<ToolData>& tool) {
    ToolButton::SetData(tool);
    // A null tool leaves the template of an earlier call in place.
    if (tool) ToolTemplate = tool->ToolTemplate;
}

void BasicToolButton::OnToolClick() {
    if (!_toolData) return;
    if (_toolData->Locked) {
        OpenBuyScreen();
        return;
    }
    WoodCuttingController* wood = WoodCuttingController::Instance();
    if (!wood) {
        Debug::LogWarning("There is no lathe in this scene; the tool " + _toolData->ID + " is not picked");
        return;
    }
    // Looked up before the old tool goes: a tool whose template is missing
    // leaves the lathe as it is.
    const Template source = ToolTemplate.Get();
    if (!source) {
        Debug::LogError("The tool " + _toolData->ID + " has no template; the lathe keeps its tool");
        return;
    }
    if (GameObject* old = wood->ActiveTool.Get()) Object::Destroy(old);
    // Without an instantiate point the copy goes to a default-constructed Vector3.
    const Vector3 at = wood->ToolInstantiatePoint ? wood->ToolInstantiatePoint->position() : Vector3{};
    GameObject* copy = Instantiate(source, at, Quaternion::Identity());
    // The next successful tap, on this button or another of its kind, finds the tool to destroy
    // through this shared reference.
    wood->ActiveTool = copy;
    equipped_ = copy;
}

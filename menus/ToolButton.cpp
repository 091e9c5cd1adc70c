/*
 * Ties a button to one tool, its lock badge and its opacity. SetData stores the tool and runs
 * CheckLock, which OnEnable runs again at each activation, so a purchase made while the button was
 * hidden shows on its return. FixedUpdate needs the panel and canvas group that Start finds.
 */
#include "menus/ToolButton.h"

#include <cmath>

#include "data/PrefsManager.h"
#include "data/ToolData.h"
#include "menus/BuyToolPanel.h"
#include "menus/ToolPanel.h"
#include "platform/log.h"

namespace {

float Distance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

void ToolButton::OnEnable() { CheckLock(); }

void ToolButton::Start() {
    canvasGroup = GetComponent<CanvasGroup>();
    toolPanel = GetComponentInParent<ToolPanel>();
    if (!toolPanel) Debug::LogError(gameObject()->Path() + ": a tool button outside a tool panel never fades");
}

void ToolButton::SetData(const std::shared_ptr<ToolData>& tool) {
    if (!tool) return;
    if (Image* image = toolImage.Get()) image->sprite = tool->ToolSprite;
    _toolData = tool;
    if (tool->Locked)
        if (GameObject* lock = lockObject.Get()) lock->SetActive(true);
    // Comes last: it needs the stored tool, and may hide the badge just shown.
    CheckLock();
}

void ToolButton::CheckLock() {
    if (!_toolData || !PrefsManager::GetToolUnlockStatus(_toolData->ID)) return;
    if (GameObject* lock = lockObject.Get()) lock->SetActive(false);
    // The tool object is shared, so its other holders see the unlock too.
    _toolData->Locked = false;
}

void ToolButton::OpenBuyScreen() {
    if (BuyToolPanel* popup = BuyToolPanel::Instance())
        popup->Show(_toolData);
    else
        Debug::LogWarning("There is no buy popup in this scene; the locked tool stays locked");
}

void ToolButton::OnTap() { OnToolClick(); }

void ToolButton::FixedUpdate() {
    if (!toolPanel || !canvasGroup) return;
    if (!toolPanel->ScrollEnabled) {
        canvasGroup->alpha = 1.0f;
        return;
    }
    const Vector3 centre = ToolPanel::PointOf(toolPanel->CenterPoint.Get());
    maxDistance = Distance(centre, ToolPanel::PointOf(toolPanel->EdgePoint.Get()));
    // Both distances use PointOf, so their units cancel. With the centre at x 400, the edge at 700
    // and the button at 550, all at one height, the curve is read at 150 / 300 = 0.5.
    const float d = Distance(centre, ToolPanel::PointOf(transform()));
    // Every button at the centre itself when the fade distance is nothing.
    canvasGroup->alpha = toolPanel->AlphaCurve.Evaluate(maxDistance > 0.0f ? d / maxDistance : 0.0f);
}

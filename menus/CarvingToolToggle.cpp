/*
 * Both state changes go through one helper, which switches object and highlight together and skips
 * a reference that is unset.
 */
#include "menus/CarvingToolToggle.h"

namespace {

void Set(CarvingToolToggle& toggle, bool on) {
    if (GameObject* go = toggle._ObjectToActivate.Get()) go->SetActive(on);
    if (Image* image = toggle._ActiveImage.Get()) image->SetEnabled(on);
}

}  // namespace

void CarvingToolToggle::OnActivate() { Set(*this, true); }
void CarvingToolToggle::OnDeactivate() { Set(*this, false); }

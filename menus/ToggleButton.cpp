/*
 * Keeps the active buttons of all groups in one list, and swaps a group's entry on a tap.
 */
#include "menus/ToggleButton.h"

#include <algorithm>

namespace {

// The list lives with the run of the game, not with a scene.
struct ActiveToggles {
    std::vector<Ref<ToggleButton>> list;
};

}  // namespace

std::vector<Ref<ToggleButton>>& ToggleButton::currentActives() { return Application::RunState<ActiveToggles>().list; }

void ToggleButton::Start() {
    auto& actives = currentActives();
    std::erase_if(actives, [](const Ref<ToggleButton>& entry) { return !entry; });
    if (activeOnStart) {
        OnActivate();
        actives.push_back(Ref<ToggleButton>(this));
        return;
    }
    OnDeactivate();
    // An entry this button already has goes too, so the list agrees with its inactive state.
    if (auto it = std::find(actives.begin(), actives.end(), this); it != actives.end()) actives.erase(it);
}

void ToggleButton::OnTap() {
    auto& actives = currentActives();
    auto first = std::find_if(actives.begin(), actives.end(),
                              [this](const Ref<ToggleButton>& entry) { return entry && entry->ID == ID; });
    if (first != actives.end()) {
        ToggleButton* previous = first->Get();
        // The pointer is read first because erasing invalidates the iterator. With A1 and B1
        // listed, tapping A2 of group A leaves B1, A2.
        actives.erase(first);
        previous->OnDeactivate();
    }
    actives.push_back(Ref<ToggleButton>(this));
    OnActivate();
}

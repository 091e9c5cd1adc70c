#include "localization/Localization.h"

#include <algorithm>
#include <vector>

#include "data/PersistentData.h"
#include "framework/PersonalUtility.h"
#include "localization/LocalizationChanger.h"
#include "localization/LocalizationComponent.h"

namespace {

// Runs the layout pass of every canvas now, so fitters and groups see the new texts.
void RefreshLayout() {
    for (Canvas* canvas : FindObjectsOfType<Canvas>(FindInactive::Exclude))
        if (auto* rect = dynamic_cast<RectTransform*>(canvas->transform()))
            LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

// Switches off the scene's content-size fitters and the persistent layout
// groups that are on, and gives back those it switched off, so that only
// they are switched on again (not those authored off).
std::vector<Ref<Component>> DisableLayoutComponents() {
    std::vector<Ref<Component>> disabled;
    auto disable = [&disabled](Component* component) {
        if (!component->enabled()) return;
        component->SetEnabled(false);
        disabled.emplace_back(component);
    };
    for (ContentSizeFitter* fitter : PersonalUtility::FindComponentsInScene<ContentSizeFitter>()) disable(fitter);
    for (LayoutGroup* group : PersonalUtility::FindComponentsInPersistent<LayoutGroup>()) disable(group);
    return disabled;
}

}  // namespace

void Localization::SetLanguage(const std::string& key) {
    if (!_localizationData) LoadLocalizationData();
    PlayerPrefs::SetString("Language", key);
    LanguageKey = key;
    for (LocalizationComponent* label : PersonalUtility::FindComponentsInScene<LocalizationComponent>())
        label->SetText();
    for (LocalizationComponent* label : PersonalUtility::FindComponentsInPersistent<LocalizationComponent>())
        label->SetText();
    RefreshLayout();

    // Switching the layout components off and on again one frame later makes
    // them size themselves for the new texts. The step is hosted by the
    // persistent data holder so it survives a scene load in between; it
    // touches only what it switched off and what still exists.
    std::vector<Ref<Component>> disabled = DisableLayoutComponents();
    PersistentData* host = PersistentData::Instance();
    if (!host || !host->gameObject()->activeInHierarchy()) {
        for (Ref<Component>& component : disabled)
            if (component) component->SetEnabled(true);
        RefreshLayout();
        return;
    }
    PersonalUtility::DelayByFrames(
        [disabled] {
            for (const Ref<Component>& component : disabled)
                if (Component* live = component.Get()) live->SetEnabled(true);
            RefreshLayout();
        },
        1, host);
}

void Localization::DynamicKey(Text* textObject, const std::string& key) {
    if (!textObject) return;
    auto* label = textObject->GetComponent<LocalizationComponent>();
    if (!label) return;
    label->Key = key;
    label->SetText();
}

void Localization::SetFormatted(Text* label, const std::string& key, const std::string& value) {
    if (!label) return;
    // It shrinks to fit as the localised labels do.
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = label->fontSize;
    label->resizeTextMinSize = std::min(kMinimumFontSize, label->fontSize);
    std::optional<std::string> found = GetText(key);
    std::string text = found && !found->empty() ? *found : key;
    if (std::size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    if (found && !found->empty())
        if (LocalizationChanger* changer = LocalizationChanger::Instance())
            if (std::shared_ptr<Font> font = changer->GetFont(LanguageKey)) label->font = font;
    label->SetText(text);
}

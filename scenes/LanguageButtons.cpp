/*
 * Lays out one button per entry of GameLanguages() in a grid and pairs each with a LanguageButton
 * on the same object, which holds the language's id, the plate and its two colours and takes the
 * tap. Build does not empty the container first, so a second call would add a second set.
 */
#include "scenes/LanguageButtons.h"

#include <algorithm>

#include "localization/LanguageButton.h"
#include "scenes/GameLanguages.h"
#include "scenes/SettingsPopup.h"
#include "scenes/UiKit.h"

namespace {

using SettingsPopup::kLanguageCell;
using SettingsPopup::kLanguageColumns;
using SettingsPopup::kLanguageSpacing;

constexpr Color kIdlePlate{0.80f, 0.66f, 0.50f, 1.0f};
constexpr int kCaptionSize = 40;

}  // namespace

namespace LanguageButtons {

void Build(Transform* container, int cellsAfter) {
    const std::vector<GameLanguage>& languages = GameLanguages();
    const int count = static_cast<int>(languages.size());
    for (int i = 0; i < count; ++i) {
        const GameLanguage& language = languages[i];
        const int row = i / kLanguageColumns;
        const int column = i % kLanguageColumns;
        // A short last row is centred under the full ones.
        const int inRow = std::min(kLanguageColumns, count + cellsAfter - row * kLanguageColumns);
        // Half the difference between these two widths is the row's indent. With three columns,
        // seven languages and one cell after them, the last row counts 7 + 1 - 6 = 2 cells and
        // starts half a cell and half a gap in; with no cell after, it starts a whole cell and gap
        // in.
        const float rowWidth = inRow * kLanguageCell.x + (inRow - 1) * kLanguageSpacing.x;
        const float fullWidth = kLanguageColumns * kLanguageCell.x + (kLanguageColumns - 1) * kLanguageSpacing.x;
        // The button's top-left corner, from the container's.
        const Vector2 position{(fullWidth - rowWidth) * 0.5f + column * (kLanguageCell.x + kLanguageSpacing.x),
                               -row * (kLanguageCell.y + kLanguageSpacing.y)};

        GameObject* go = UI::CreateUIObject("Language_" + language.id, container);
        UiKit::RectOf(go)->AnchorAt({0.0f, 1.0f}, position, kLanguageCell);
        Image* plate = UiKit::AddImage(go, UiKit::ButtonSprite(), kIdlePlate, true);
        auto* choice = go->AddComponent<LanguageButton>();
        choice->Language = language.id;
        choice->_Plate = Ref<Image>(plate);
        choice->_ChosenColor = UiKit::kAccent;
        choice->_IdleColor = kIdlePlate;
        go->AddComponent<Button>()->onClick.Subscribe([choice] { choice->Button_OnLanguageClick(); });

        // The caption reads the same in every language, in its own script's font.
        Text* caption = UiKit::AddText(go->transform(), "Caption", language.caption, kCaptionSize, Color::White(),
                                       FontStyle::Bold, UiKit::TextKind::Verbatim);
        UiKit::RectOf(caption->gameObject())->StretchToParent(10, 4, 10, 4);
        // Set after AddText, so that the language's own font is the one that stays.
        caption->font = Font::Load(language.fontPath);
        caption->resizeTextForBestFit = true;
        caption->resizeTextMinSize = 20;
        caption->resizeTextMaxSize = kCaptionSize;
    }
}

}  // namespace LanguageButtons

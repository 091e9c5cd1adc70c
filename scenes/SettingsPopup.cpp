#include "scenes/SettingsPopup.h"

#include <string>

#include "framework/HapticFeedbackSetting.h"
#include "framework/SettingsManager.h"
#include "framework/SoundSetting.h"
#include "platform/texture.h"
#include "scenes/GameLanguages.h"
#include "scenes/HintsAgainButton.h"
#include "scenes/LanguageButtons.h"
#include "scenes/MenuLayout.h"
#include "scenes/PopupCard.h"
#include "scenes/UiKit.h"

using namespace UiKit;

namespace SettingsPopup {

namespace {

constexpr Color kRowBack{0.29f, 0.19f, 0.12f, 0.08f};
// Narrower than the canvas of a tall phone (1080 units wide: a screen
// narrower than 9:16 scales by its width). On its side the canvas is 1920
// units high and the card is shown larger, so it reads at the same size.
constexpr Vector2 kCard{900, 1050};
constexpr float kLandscapeScale = 1.5f;
constexpr Vector2 kRow{840, 132};
// A switch, the close control and a language button stay a fingertip tall
// on the screen's side too (116 units there are 49 pixels of a 540 high screen).
constexpr Vector2 kSwitch{220, 116};
constexpr float kCloseSize = 116.0f;

std::shared_ptr<Sprite> SettingsSprite(const std::string& name) {
    return Resources::LoadSprite("sprites/settings/" + name + ".png");
}

// A rounded strip across the card with a caption on its left; its control
// goes on its right.
GameObject* AddRow(Transform* card, const std::string& name, const std::string& caption, float top) {
    GameObject* row = UI::CreateUIObject(name, card);
    RectOf(row)->AnchorAt({0.5f, 1.0f}, {0, top}, kRow);
    AddImage(row, PanelSprite(), kRowBack, false);
    Text* label = AddText(row->transform(), "Label", caption, 54, kInk, FontStyle::Bold);
    RectOf(label->gameObject())->StretchToParent(36, 0, kSwitch.x + 40, 0);
    label->alignment = TextAnchor::MiddleLeft;
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 30;
    label->resizeTextMaxSize = 54;
    return row;
}

// The switch at the right end of a row: a rounded button with a white picture.
Button* AddSwitch(Transform* row, const std::string& name, const std::string& picture, Vector2 iconAt,
                  float iconSize, Image** icon) {
    GameObject* go = UI::CreateUIObject(name, row);
    RectOf(go)->AnchorAt({1.0f, 0.5f}, {-16, 0}, kSwitch);
    AddImage(go, ButtonSprite(), kAccent, true);
    auto* button = go->AddComponent<Button>();
    GameObject* image = UI::CreateUIObject("Icon", go->transform());
    RectOf(image)->AnchorAt(iconAt, {0, 0}, {iconSize, iconSize});
    *icon = AddImage(image, SettingsSprite(picture), Color::White(), false);
    (*icon)->preserveAspect = true;
    return button;
}

void AddSoundRow(Transform* card, float top) {
    GameObject* row = AddRow(card, "SoundRow", "Sound", top);
    Image* icon = nullptr;
    Button* button = AddSwitch(row->transform(), "SoundButton", "sound_off", {0.5f, 0.5f}, 72, &icon);
    auto* setting = button->gameObject()->AddComponent<SoundSetting>();
    setting->_OnIcon = SettingsSprite("sound_on");
    setting->_OffIcon = SettingsSprite("sound_off");
    setting->_IconImage = icon;
    button->onClick.Subscribe([setting] { setting->Button_OnSoundToggleClick(); });
}

void AddVibrationRow(Transform* card, float top) {
    GameObject* row = AddRow(card, "VibrationRow", "Vibration", top);
    Image* icon = nullptr;
    // The picture at the left end and the status beside it, a gap between
    // them, so that a long status ("KAPALI") never runs into the picture.
    Button* button = AddSwitch(row->transform(), "VibrationButton", "vibration", {0.0f, 0.5f}, 56, &icon);
    RectOf(icon->gameObject())->anchoredPosition = {14, 0};
    Text* status = AddText(button->transform(), "Status", "OFF", 46, Color::White(), FontStyle::Bold);
    RectOf(status->gameObject())->StretchToParent(84, 0, 10, 0);
    status->resizeTextForBestFit = true;
    status->resizeTextMinSize = 24;
    status->resizeTextMaxSize = 46;
    auto* setting = button->gameObject()->AddComponent<HapticFeedbackSetting>();
    setting->_StatusText = status;
    button->onClick.Subscribe([setting] { setting->Button_OnHapticFeedbackClick(); });
}

// Clears the hints' flags: the first level shows its hints again. Dimmed
// while there is nothing to clear.
void AddHintsButton(Transform* card, Vector2 grid) {
    const int cell = static_cast<int>(GameLanguages().size());
    const int row = cell / kLanguageColumns;
    const int column = cell % kLanguageColumns;
    GameObject* go = UI::CreateUIObject("HintsButton", card);
    // The cell's top-left corner in the grid, the grid's top 526 units below the card's.
    const Vector2 corner{-grid.x * 0.5f + column * (kLanguageCell.x + kLanguageSpacing.x),
                         -526.0f - row * (kLanguageCell.y + kLanguageSpacing.y)};
    RectOf(go)->AnchorAt({0.5f, 1.0f}, {corner.x + kLanguageCell.x * 0.5f, corner.y}, kLanguageCell);
    AddImage(go, ButtonSprite(), kAccent, true);
    Text* label = AddText(go->transform(), "Label", "Show hints again", 36, Color::White(), FontStyle::Bold);
    RectOf(label->gameObject())->StretchToParent(10, 4, 10, 4);
    label->resizeTextForBestFit = true;
    label->resizeTextMinSize = 18;
    label->resizeTextMaxSize = 36;
    auto* button = go->AddComponent<Button>();
    auto* again = go->AddComponent<HintsAgainButton>();
    again->_Button = button;
    button->onClick.Subscribe([again] { again->Button_ShowHintsAgain(); });
}

}  // namespace

void Build(Transform* canvas, MenuLayout* layout) {
    GameObject* layer = PopupCard::AddScreenLayer(canvas, "SettingsPopup", PopupCard::kBackdrop);
    auto* settings = layer->AddComponent<SettingsManager>();
    // The veil dims the whole screen (a banner draws over it); the card
    // stays centred in the room above a bottom banner.
    Transform* card = PopupCard::AddCard(layer, kCard)->transform();
    for (const char* part : {"Shadow", "Panel"}) {
        RectTransform* rect = RectOf(PopupCard::ControlsOf(layer)->Find(part)->gameObject());
        layout->Place(rect, {{0.5f, 0.5f}, rect->anchoredPosition, 1.0f},
                      {{0.5f, 0.5f}, rect->anchoredPosition * kLandscapeScale, kLandscapeScale},
                      MenuLayout::Room::AboveBanner);
    }
    Text* title = AddText(card, "Title", "Settings", 68, kInk, FontStyle::Bold);
    RectOf(title->gameObject())->AnchorAt({0.5f, 1.0f}, {0, -30}, {640, 100});
    Button* close = AddIconButton(card, "CloseButton", "close", kAccent, {1.0f, 1.0f}, {-24, -24}, kCloseSize);
    close->onClick.Subscribe([settings] { settings->HidePopup(); });

    AddSoundRow(card, -160);
    AddVibrationRow(card, -306);

    Text* caption = AddText(card, "LanguageTitle", "Language", 46, kInk, FontStyle::Bold);
    RectOf(caption->gameObject())->AnchorAt({0.5f, 1.0f}, {0, -452}, {kRow.x, 64});
    // The language buttons, one per language, as its children.
    const Vector2 grid{kLanguageColumns * kLanguageCell.x + (kLanguageColumns - 1) * kLanguageSpacing.x,
                       kLanguageRows * kLanguageCell.y + (kLanguageRows - 1) * kLanguageSpacing.y};
    GameObject* languages = UI::CreateUIObject("Languages", card);
    RectOf(languages)->AnchorAt({0.5f, 1.0f}, {0, -526}, grid);
    // The grid's last cell, after the eleven languages, shows the first
    // level's hints again.
    LanguageButtons::Build(languages->transform(), 1);
    AddHintsButton(card, grid);
    layer->SetActive(false);
}

}  // namespace SettingsPopup

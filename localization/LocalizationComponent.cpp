#include "localization/LocalizationComponent.h"

#include <algorithm>

#include "framework/PersonalUtility.h"
#include "localization/Localization.h"
#include "localization/LocalizationChanger.h"

void LocalizationComponent::OnEnable() {
    // A text written while the label was hidden, or by a control on a parent
    // that became active first ("ON" from the vibration switch), is the key
    // from now on: the refresh below must not put the old key's text back.
    TakeWrittenText();
    if (LocalizationChanger::Instance())
        SetText();
    else
        PersonalUtility::DelayByFrames([this] { SetText(); }, 1, this);
}

void LocalizationComponent::LateUpdate() {
    if (TakeWrittenText()) SetText();
}

bool LocalizationComponent::TakeWrittenText() {
    Text* label = _textObj.Get();
    if (!_originalTextSaved || !label || label->text() == shownText_) return false;
    Key = label->text();
    return true;
}

void LocalizationComponent::SetText() {
    if (!_textObj) _textObj = GetComponent<Text>();
    Text* label = _textObj.Get();
    if (!label) return;
    if (!_originalTextSaved) {
        if (!_CustomKey) Key = label->text();
        _originalFont = label->font;
        _originalSize = static_cast<float>(label->fontSize);
        _originalTextSaved = true;
    }
    const int maxSize = static_cast<int>(_originalSize);
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = maxSize;
    // An authored size below the usual minimum is its own minimum, so the
    // bounds never cross.
    label->resizeTextMinSize = std::min(Localization::kMinimumFontSize, maxSize);

    std::optional<std::string> text = Localization::GetText(Key);
    if (text && !text->empty()) ShowText(*label, *text);
    shownText_ = label->text();
}

void LocalizationComponent::ShowText(Text& label, const std::string& text) {
    // The font goes with the text: a label that keeps what it shows keeps the
    // font that can draw it (a Japanese text in a Cyrillic-only font would
    // show empty boxes).
    std::shared_ptr<Font> font;
    if (LocalizationChanger* changer = LocalizationChanger::Instance()) font = changer->GetFont(Localization::LanguageKey);
    label.font = font ? font : _originalFont;
    label.SetText(text);
}

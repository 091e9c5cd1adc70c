#include "localization/LocalizationComponent.h"

#include <algorithm>

#include "framework/PersonalUtility.h"
#include "localization/Localization.h"
#include "localization/LocalizationChanger.h"

void LocalizationComponent::OnEnable() {
    if (LocalizationChanger::Instance())
        SetText();
    else
        PersonalUtility::DelayByFrames([this] { SetText(); }, 1, this);
}

void LocalizationComponent::LateUpdate() {
    Text* label = _textObj.Get();
    if (!_originalTextSaved || !label || label->text() == shownText_) return;
    Key = label->text();
    SetText();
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
    } else if (!_CustomKey && label->text() != shownText_) {
        // Code wrote a text since the last refresh (a message put into a
        // popup just before it is shown): that text is the key now.
        Key = label->text();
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

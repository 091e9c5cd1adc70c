#include "localization/LocalizationComponent.h"

#include <algorithm>

#include "framework/PersonalUtility.h"
#include "localization/Localization.h"
#include "localization/LocalizationChanger.h"

namespace {
// The smallest size best fit may shrink a label to, unless its authored size is smaller.
constexpr int kMinimumFontSize = 10;
}  // namespace

void LocalizationComponent::OnEnable() {
    if (LocalizationChanger::Instance())
        SetText();
    else
        PersonalUtility::DelayByFrames([this] { SetText(); }, 1, this);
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
    label->resizeTextMinSize = std::min(kMinimumFontSize, maxSize);

    std::optional<std::string> text = Localization::GetText(Key);
    if (!text || text->empty()) return;
    // The font goes with the text: a label that keeps what it shows keeps the
    // font that can draw it (a Japanese text in a Cyrillic-only font would
    // show empty boxes).
    std::shared_ptr<Font> font;
    if (LocalizationChanger* changer = LocalizationChanger::Instance()) font = changer->GetFont(Localization::LanguageKey);
    label->font = font ? font : _originalFont;
    label->SetText(*text);
}

#pragma once
// Sits beside a text label and shows it in the current language: the
// label's authored text is its key (or the authored Key with _CustomKey),
// the label takes the language's font when it gets a text, and it shrinks
// its font to fit, never above the authored size. A text that code writes
// into the label later becomes its key in the same frame: a table text is
// shown in the current language, anything else ("Level 3") stays as written
// and is never replaced by the authored key's text.

#include <memory>
#include <string>

#include "platform/ui.h"

class LocalizationComponent : public Component {
public:
    // Scene data.
    std::string Key;
    bool _CustomKey = false;

    // Refreshes the label for the current language.
    void OnLanguageChanged() { SetText(); }
    // Takes another key; the label shows its text at the next refresh.
    void ChangeKey(const std::string& key) { Key = key; }

    // Whether the first refresh has happened (and saved the authored font and size).
    bool originalTextSaved() const { return _originalTextSaved; }
    std::string TypeName() const override { return "LocalizationComponent"; }

protected:
    // Each time it becomes active: at once when the language changer is
    // bound, else one frame later, after the start-up pass has bound it.
    void OnEnable() override;
    // After the frame's steps and routines, before layout and drawing.
    void LateUpdate() override;

private:
    friend class Localization;
    void SetText();
    // Takes a text that code wrote since the last refresh as the key; true when there was one.
    bool TakeWrittenText();
    void ShowText(Text& label, const std::string& text);

    std::shared_ptr<Font> _originalFont;
    Ref<Text> _textObj;
    float _originalSize = 0.0f;
    bool _originalTextSaved = false;
    // What the label showed after the last refresh, to notice code writing another text.
    std::string shownText_;
};

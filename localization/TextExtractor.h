#pragma once
// A developer tool: pressing I collects the texts of the active scene's
// labels into one JSON object of text -> text, kept under "TextsJson" and
// logged, so it grows across scenes and runs into the start of one
// language of the text table.

#include <map>
#include <string>

#include "platform/scene.h"

class TextExtractor : public Component {
public:
    std::string TypeName() const override { return "TextExtractor"; }
    const std::map<std::string, std::string>& textDictionary() const { return _textDictionary; }

protected:
    void Update() override;

private:
    void Extract();
    std::map<std::string, std::string> _textDictionary;
};

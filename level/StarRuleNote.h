#pragma once
// The line of the fail panel that says what a star needed: "More than 70 %
// earns a star", the figure taken from the star table's first threshold. It
// is written each time the line is shown and again when the language
// changes, and it stands in the place of the "match" caption, which hides
// while it shows.

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

class StarRuleNote : public Component {
public:
    static constexpr const char* kKey = "More than {0}% earns a star";
    // The label this writes, on the same object.
    Ref<Text> _Label;
    // The caption whose place the line takes while it shows.
    Ref<GameObject> _Caption;

    std::string TypeName() const override { return "StarRuleNote"; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::string shownLanguage_;
    void Write();
};

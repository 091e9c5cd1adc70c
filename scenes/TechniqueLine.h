#pragma once
// The line that names the technique a level teaches for the first time
// ("New: bead"): on a level card for the card's level, in the game scene for
// the level being played. It shows only on the first level of the list that
// names the technique; on any other level its plate stays hidden.

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

class LevelSelectButton;
struct LevelData;

class TechniqueLine : public Component {
public:
    enum class Source {
        CardLevel,    // the level of _Card
        ActiveLevel,  // the level being played
    };

    // ---- scene data ----
    Source _Source = Source::ActiveLevel;
    Ref<LevelSelectButton> _Card;
    Ref<GameObject> _Plate;  // shown with the line, hidden without one
    Ref<Text> _Label;        // carries a LocalizationComponent, which shows the written key in the language

    // The text key shown ("New: bead"), empty while the plate is hidden.
    const std::string& shownKey() const { return _shownKey; }
    std::string TypeName() const override { return "TechniqueLine"; }

    // The key of the line for a technique.
    static std::string KeyFor(const std::string& technique) { return "New: " + technique; }

protected:
    // The card's SetData has run (it runs right after the card is made), and
    // the active level is set before the game scene loads.
    void Start() override;

private:
    const LevelData* Level() const;
    std::string _shownKey;
};

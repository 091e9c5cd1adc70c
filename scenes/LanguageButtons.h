#pragma once
// The language buttons of the settings popup: one per language the game
// speaks, each captioned in its own language and font, three to a row.
// Tap paths: <container>/Language_<key> (Language_en, Language_ja, ...).

#include "platform/ui.h"

namespace LanguageButtons {

// Fills `container` (sized for the grid) with the buttons. `cellsAfter`
// cells of the grid after the last language are kept for the caller's own
// buttons: a short last row is centred with them counted in.
void Build(Transform* container, int cellsAfter = 0);

}  // namespace LanguageButtons

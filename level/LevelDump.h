#pragma once
// The "level" section of the --dump snapshot: where the game scene's level
// stands (its stage, whether it is over or being left, the fix-log offer)
// and what the level-complete panel made of it (percentage, stars, coins).

#include "platform/json.h"

namespace LevelDump {
OrderedJson Section();
// Registers the section under the name "level".
void Register();
}  // namespace LevelDump

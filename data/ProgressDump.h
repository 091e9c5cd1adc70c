#pragma once
// The "progress" section of the --dump snapshot: the levels with their locks
// and stars, the active level, the coins, the bought tools and the saved-levels
// file's text as it is on disk.

#include "platform/json.h"

namespace ProgressDump {
OrderedJson Section();
// Registers the section under the name "progress".
void Register();
}  // namespace ProgressDump

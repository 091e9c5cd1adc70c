#pragma once
// The "shelf" section of the headless runner's dump: the pieces the Shelf
// screen shows, its page, the piece shown large, the replay and the last
// export.

#include "platform/json.h"

namespace ShelfDump {
OrderedJson Section();
void Register();
}  // namespace ShelfDump

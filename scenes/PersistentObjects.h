#pragma once
// The objects that the first scene holds and that live for the whole run:
// the persistent singletons (PersistentData and the others).

#include "scenes/PersistentCanvasBuilder.h"

void BuildPersistentObjects(DebugLog debugLog = DebugLog::AsAuthored);

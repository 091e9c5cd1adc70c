#pragma once
// The "carving" section of the headless runner's dump: the wood, target and
// head profiles, both scores, and the polish and paint texels of the game
// scene's carving controller.

#include "platform/json.h"

class WoodCuttingController;

// Registers the section (again registering replaces it).
void RegisterCarvingDumpSection();
// The section's content for one controller.
OrderedJson CarvingSnapshot(const WoodCuttingController& controller);

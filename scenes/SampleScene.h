#pragma once
// The game scene: the lathe with the log, the carving controller and the target.

void BuildSampleScene();

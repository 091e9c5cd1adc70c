#pragma once
// The machine around the log: a backdrop, the headstock whose spindle holds
// the log's left end, the tailstock whose centre holds its right end, the bed
// they stand on and the tool rest the tools slide along.

#include "platform/scene.h"

struct LatheFrame {
    float axisY;       // world height of the log's axis
    float halfLength;  // half the log's length, world units
    float radius;      // the uncut log's radius, world units
};

void BuildLatheArt(const LatheFrame& frame);

#pragma once
// Brightens the surface under its head.

#include "tools/Tool.h"

class PolishTool : public Tool {
public:
    void ExecuteTool() override;
};

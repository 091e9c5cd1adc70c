#pragma once
// Pulls the carved profile under its head toward the local mean.

#include "tools/Tool.h"

class SmoothTool : public Tool {
public:
    void ExecuteTool() override;
};

#pragma once
// A named group of tools; one tool panel shows one category.

#include <memory>
#include <string>
#include <vector>

#include "data/ToolData.h"

struct ToolCategory {
    // Matched exactly (case-sensitive) against a tool panel's category name.
    std::string Name;
    // The category's tools in button order.
    std::vector<std::shared_ptr<ToolData>> ToolDatas;
};

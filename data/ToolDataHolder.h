#pragma once
// The tool list of the whole game by category, loaded from assets/tools.json.

#include <memory>
#include <string>
#include <vector>

#include "data/ToolCategory.h"
#include "platform/result.h"

class ToolDataHolder {
public:
    std::vector<std::shared_ptr<ToolCategory>> ToolCategories;

    // The first category with exactly this name, or null.
    std::shared_ptr<ToolCategory> FindCategory(const std::string& name) const;

    // Builds the list from the text of a tools file: an object with a
    // "ToolCategories" array. A bad tool (wrong or missing member, an empty ID,
    // an ID used before or equal to a fixed preference key, a negative price)
    // or a bad category (no name, a name used before) is skipped with an
    // error naming it. `source` names the file in messages.
    static Result<std::shared_ptr<ToolDataHolder>> FromJson(const std::string& text, const std::string& source);
    static Result<std::shared_ptr<ToolDataHolder>> Load(const std::string& path);
};

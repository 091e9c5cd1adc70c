#pragma once
// The lathe tools as templates, registered in the template library under
// the names tools.json gives ("Tool_ChiselPointed", ...).

#include <string>

void RegisterToolTemplates();
// The name a player reads for a tool (in the shop), by its ID; an ID with
// no name here reads as itself.
std::string ToolTitle(const std::string& id);
// The one line that says what a tool does best (in the shop and the buy
// popup), by its ID; empty for an ID with none.
std::string ToolUse(const std::string& id);

#pragma once
// Templates by name, so data files (tools.json) can name the template a
// tool is copied from. The scene builders register them at start-up.

#include <string>

#include "platform/scene.h"

namespace TemplateLibrary {
void Register(const Template& source);
// The template of that name, or an empty one (logged) when none is registered.
Template Find(const std::string& name);
bool Has(const std::string& name);
}  // namespace TemplateLibrary

#pragma once
// Sections of the headless runner's --dump snapshot. A subsystem registers a
// section once; the snapshot calls it at the end of the run.

#include <functional>
#include <string>

#include "platform/json.h"

namespace Diagnostics {
void RegisterDumpSection(const std::string& name, std::function<OrderedJson()> section);
}  // namespace Diagnostics

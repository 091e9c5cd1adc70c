#pragma once
// The lathe tools as templates, registered in the template library under
// the names tools.json gives ("Tool_ChiselPointed", ...).

void RegisterToolTemplates();

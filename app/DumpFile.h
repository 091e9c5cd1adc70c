#pragma once
// The --dump file: the run's snapshot as indented JSON.

#include <string>

#include "platform/json.h"
#include "platform/result.h"

// Writes `dump` to the output `path` (see Storage::WriteOutput). A text in it
// that is not valid UTF-8, such as the name of a data folder, is written with
// each bad byte replaced by U+FFFD instead of costing the whole dump.
Status WriteDumpFile(const OrderedJson& dump, const std::string& path);

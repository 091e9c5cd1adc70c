#pragma once
// JSON reading and writing. `Json` keeps object members sorted; use
// `OrderedJson` where member order matters (saved files, dumps).

#include <nlohmann/json.hpp>
#include <string>

#include "platform/result.h"

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Parses text without throwing; the message says where the text is broken.
Result<OrderedJson> ParseJson(const std::string& text);

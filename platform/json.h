#pragma once
// JSON reading and writing. `Json` keeps object members sorted; use
// `OrderedJson` where member order matters (saved files, dumps).

#include <nlohmann/json.hpp>
#include <string>

#include "platform/result.h"

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The deepest nesting of arrays and objects any file of the game needs is
// four; deeper text is refused before it is parsed, so no later copy, print
// or comparison of the value can run out of stack.
constexpr int kMaxJsonDepth = 32;

// Parses text without throwing; the message says where the text is broken.
// Text nested deeper than `maxDepth` or holding a NUL byte (after which a
// parser would stop reading and accept junk) is refused.
Result<OrderedJson> ParseJson(const std::string& text, int maxDepth = kMaxJsonDepth);

#pragma once
// Strict member reads for the game's data files. Each read returns an empty
// string on success or a short description of what is wrong with the member.

#include <cstddef>
#include <initializer_list>
#include <string>

#include "platform/json.h"

namespace DataJson {
// The largest levels, tools or saved-levels file that is read; the game's
// own are a few kilobytes, so a larger one is broken or hostile.
constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

// A JSON integer that fits 32 bits ("3", not "3.0" or "\"3\"").
bool IsInt32(const OrderedJson& value);
std::string ReadInt(const OrderedJson& object, const char* name, int& out);
std::string ReadBool(const OrderedJson& object, const char* name, bool& out);
std::string ReadString(const OrderedJson& object, const char* name, std::string& out);
// Names the members of `object` that are not in `known`, for a warning
// ("\"locked\", \"Star\""); empty when there are none.
std::string UnknownMembers(const OrderedJson& object, std::initializer_list<const char*> known);
// Members named more than once in the objects of a top-level array (the
// parser keeps the last of each): how many objects repeat one, and the first
// such object (from 1) with the first name it repeats.
struct RepeatedMembers {
    std::size_t objects = 0;
    std::size_t firstObject = 0;
    std::string firstName;
};
RepeatedMembers FindRepeatedMembers(const std::string& text);
// The JSON type of a value in words ("a string", "null").
std::string Describe(const OrderedJson& value);
}  // namespace DataJson

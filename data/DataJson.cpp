/*
 * Reads typed members out of JSON objects for the data file loaders. The three readers go through
 * one lookup that finds the member, tests its type and words the problem, so their messages share
 * one form. A reader writes its output only on success; after a failure the caller's value is
 * unchanged.
 */
#include "data/DataJson.h"

#include <cstdint>
#include <limits>

namespace DataJson {

bool IsInt32(const OrderedJson& value) {
    // Unsigned values come first because the library also counts them as integers:
    // 18446744073709551615 read as a signed 64-bit number would wrap to -1 and pass the range test
    // below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max();
    if (value.is_number_integer()) {
        std::int64_t v = value.get<std::int64_t>();
        return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
    }
    return false;
}

std::string Describe(const OrderedJson& value) {
    switch (value.type()) {
        case OrderedJson::value_t::null: return "null";
        case OrderedJson::value_t::object: return "an object";
        case OrderedJson::value_t::array: return "an array";
        case OrderedJson::value_t::string: return "a string";
        case OrderedJson::value_t::boolean: return "a boolean";
        case OrderedJson::value_t::number_float: return "a number with a fraction";
        case OrderedJson::value_t::number_integer:
        // Tells the two cases apart so that 3000000000 is not reported as "should be a whole
        // number but is an integer".
        case OrderedJson::value_t::number_unsigned: return IsInt32(value) ? "an integer" : "an integer beyond 32 bits";
        default: return "an unknown value";
    }
}

namespace {
// On success `found` points into `object`, so it is valid only while that object lives and is
// unchanged; on failure it is not touched.
template <class Check>
std::string Find(const OrderedJson& object, const char* name, const char* wanted, Check check,
                 const OrderedJson*& found) {
    auto it = object.find(name);
    if (it == object.end()) return std::string("\"") + name + "\" is missing";
    if (!check(*it)) return std::string("\"") + name + "\" should be " + wanted + " but is " + Describe(*it);
    found = &*it;
    return {};
}
}  // namespace

std::string ReadInt(const OrderedJson& object, const char* name, int& out) {
    const OrderedJson* v = nullptr;
    std::string problem = Find(object, name, "a whole number", IsInt32, v);
    // The check has already limited the value to 32 bits, so the narrowing loses nothing.
    if (problem.empty()) out = static_cast<int>(v->get<std::int64_t>());
    return problem;
}

std::string ReadBool(const OrderedJson& object, const char* name, bool& out) {
    const OrderedJson* v = nullptr;
    std::string problem = Find(object, name, "true or false", [](const OrderedJson& j) { return j.is_boolean(); }, v);
    if (problem.empty()) out = v->get<bool>();
    return problem;
}

std::string ReadString(const OrderedJson& object, const char* name, std::string& out) {
    const OrderedJson* v = nullptr;
    std::string problem = Find(object, name, "a string", [](const OrderedJson& j) { return j.is_string(); }, v);
    if (problem.empty()) out = v->get<std::string>();
    return problem;
}

// Names come out in the object's own order; `==` compares the key's text with each known name, so
// case matters.
std::string UnknownMembers(const OrderedJson& object, std::initializer_list<const char*> known) {
    std::string out;
    for (const auto& [key, value] : object.items()) {
        bool isKnown = false;
        for (const char* k : known) isKnown = isKnown || key == k;
        if (isKnown) continue;
        if (!out.empty()) out += ", ";
        out += "\"" + key + "\"";
    }
    return out;
}

}  // namespace DataJson

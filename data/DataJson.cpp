/*
 * Reads typed members out of parsed JSON objects and reports trouble as text instead of throwing.
 * The typed reads share one lookup that tests presence and type before anything is converted, so a
 * failed read leaves the caller's variable as it was. The search for repeated member names works
 * on the raw text with a streaming parse, because a parsed object no longer shows that a name came
 * twice.
 */
#include "data/DataJson.h"

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace DataJson {

// The unsigned test must come first: the library also counts unsigned values as integers, and
// 18446744073709551615 read as a signed 64-bit number would wrap to -1 and pass. With this order
// 2147483647 passes and 2147483648 does not. A number written with a fraction, even 3.0, is stored
// as a float and falls through to false.
bool IsInt32(const OrderedJson& value) {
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
        // The range is told apart here so that a too large number does not yield the puzzling
        // message that a whole number was expected but an integer was found.
        case OrderedJson::value_t::number_unsigned: return IsInt32(value) ? "an integer" : "an integer beyond 32 bits";
        default: return "an unknown value";
    }
}

namespace {
// Sets `found` only on success, pointing into `object`, so the pointer is good only while that
// object lives unchanged. A failure gives a full sentence part, such as "Stars" should be a whole
// number but is a string.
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
    // The narrowing loses nothing, since IsInt32 has already accepted the value.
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

// Walks the object in its own member order, so the names in the warning follow that order.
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

namespace {

// Walks the text once, keeping the member names of each open object; only
// objects that are entries of the top-level array are looked at.
class RepeatSeeker : public nlohmann::json_sax<OrderedJson> {
public:
    RepeatedMembers found;

    // Scalars matter only as possible entries of the root, so each of these callbacks just reports
    // a value; returning true keeps the parse going.
    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        // Must run before the push: the entry is counted while its parent is still the innermost
        // open container. For [{"a":1,"a":2}] the array brings the depth to 1, the object then
        // counts as entry 1 and brings it to 2, and the second "a" is recorded as a repeat in
        // object 1.
        Value();
        open_.push_back({});
        return true;
    }
    bool key(string_t& name) override {
        // Depth 2 means an object directly inside the root; deeper ones are ignored. The `repeats`
        // flag makes an object count once however many names it repeats.
        if (open_.size() == 2 && !open_.back().names.insert(name).second && !open_.back().repeats) {
            open_.back().repeats = true;
            // Only the first repeating object fills in the position and name; later ones just
            // raise the count.
            if (found.objects++ == 0) {
                found.firstObject = entries_;
                found.firstName = name;
            }
        }
        return true;
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        Value();
        // Arrays are pushed too, with a name set that stays empty, so that the stack size equals
        // the nesting depth.
        open_.push_back({});
        return true;
    }
    bool end_array() override {
        open_.pop_back();
        return true;
    }
    // Returning false ends the parse; what was found before the error is kept.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Open {
        std::set<std::string> names;
        bool repeats = false;
    };
    // A value begins: an entry of the top-level array is counted.
    bool Value() {
        if (open_.size() == 1) ++entries_;
        return true;
    }
    std::vector<Open> open_;  // the root first
    std::size_t entries_ = 0;
};

}  // namespace

RepeatedMembers FindRepeatedMembers(const std::string& text) {
    RepeatSeeker seeker;
    try {
        (void)OrderedJson::sax_parse(text, &seeker);
    } catch (const OrderedJson::exception&) {
        // The text's own parse says what is wrong with it.
    }
    return seeker.found;
}

}  // namespace DataJson

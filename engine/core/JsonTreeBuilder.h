#pragma once
// Builds the tree of a JSON text from the parser's events, as the parser's
// own tree builder does, except for how an object finds a member it already
// has: a key that repeats keeps its first place and takes the later value,
// and the search for it is a hash lookup once an object is past a few
// members, so an object of a million keys costs a million steps, not half a
// million million. Member order stays the order of the text.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/JsonKeyIndex.h"
#include "platform/json.h"

class JsonTreeBuilder {
public:
    explicit JsonTreeBuilder(OrderedJson& root) : root_(root) {}

    // The parser's events (names as its interface wants them). Each returns
    // true to go on.
    bool null();
    bool boolean(bool value);
    bool number_integer(OrderedJson::number_integer_t value);
    bool number_unsigned(OrderedJson::number_unsigned_t value);
    bool number_float(OrderedJson::number_float_t value, const std::string& text);
    bool string(std::string& value);
    bool binary(OrderedJson::binary_t& value);
    bool start_object(std::size_t);
    bool key(std::string& name);
    bool end_object();
    bool start_array(std::size_t);
    bool end_array();
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        error_ = error.what();
        return false;
    }

    // The parser's message when the text is broken; empty otherwise.
    const std::string& error() const { return error_; }

    // Up to this many members an object is searched from its start; past it,
    // through an index of its keys.
    static constexpr std::size_t kLinearMembers = 16;

private:
    struct Open {
        OrderedJson* value;
        JsonKeyIndex keys;  // built once the object is past kLinearMembers
    };

    // Puts a value where the text has it: the root, the next element of the
    // open array, or the member the last key named.
    template <class Value>
    OrderedJson* Place(Value&& value);

    OrderedJson& root_;
    std::vector<Open> open_;
    OrderedJson* member_ = nullptr;  // the value of the key read last
    std::string error_;
};

/*
 * Turns parser events into a tree, using open_ as a stack of the containers still being filled. A
 * start event places an empty container in its parent and pushes a pointer to it, values then land
 * in the top entry, and the end event pops it. Those pointers stay good because a parent gains no
 * element or member while a child is open.
 */
#include "engine/core/JsonTreeBuilder.h"

template <class Value>
OrderedJson* JsonTreeBuilder::Place(Value&& value) {
    if (open_.empty()) {
        root_ = OrderedJson(std::forward<Value>(value));
        return &root_;
    }
    OrderedJson& container = *open_.back().value;
    if (container.is_array()) {
        auto& elements = container.get_ref<OrderedJson::array_t&>();
        elements.emplace_back(std::forward<Value>(value));
        return &elements.back();
    }
    // An object: key() has just named the member. Nothing is added to this
    // object between that key and its value, so the pointer still holds.
    *member_ = OrderedJson(std::forward<Value>(value));
    return member_;
}

bool JsonTreeBuilder::null() {
    Place(nullptr);
    return true;
}

bool JsonTreeBuilder::boolean(bool value) {
    Place(value);
    return true;
}

bool JsonTreeBuilder::number_integer(OrderedJson::number_integer_t value) {
    Place(value);
    return true;
}

bool JsonTreeBuilder::number_unsigned(OrderedJson::number_unsigned_t value) {
    Place(value);
    return true;
}

bool JsonTreeBuilder::number_float(OrderedJson::number_float_t value, const std::string&) {
    Place(value);
    return true;
}

bool JsonTreeBuilder::string(std::string& value) {
    Place(std::move(value));
    return true;
}

bool JsonTreeBuilder::binary(OrderedJson::binary_t& value) {
    Place(std::move(value));
    return true;
}

bool JsonTreeBuilder::start_object(std::size_t) {
    // Place runs before the push, so the new object lands in its parent and not in itself.
    open_.push_back({Place(OrderedJson::value_t::object), {}});
    return true;
}

bool JsonTreeBuilder::key(std::string& name) {
    Open& open = open_.back();
    auto& members = open.value->get_ref<OrderedJson::object_t&>();
    std::size_t at = JsonKeyIndex::kAbsent;
    // With {"a":1,"b":2,"a":3} the third key finds position 0, so 3 overwrites 1 and the order
    // stays a, b.
    if (open.keys.empty()) {
        for (std::size_t i = 0; i < members.size() && at == JsonKeyIndex::kAbsent; ++i)
            if (members.begin()[static_cast<std::ptrdiff_t>(i)].first == name) at = i;
    } else {
        // On a miss this has already recorded the key at members.size(), so the append below must
        // follow.
        at = open.keys.FindOrAdd(name, members);
    }
    if (at == JsonKeyIndex::kAbsent) {
        at = members.size();
        members.emplace_back(std::move(name), nullptr);
        // The 17th member triggers the build, which covers that member too.
        if (open.keys.empty() && members.size() > kLinearMembers) open.keys.Build(members);
    }
    // Taken after the append, which may move the members.
    member_ = &members.begin()[static_cast<std::ptrdiff_t>(at)].second;
    return true;
}

bool JsonTreeBuilder::end_object() {
    open_.pop_back();
    return true;
}

bool JsonTreeBuilder::start_array(std::size_t) {
    open_.push_back({Place(OrderedJson::value_t::array), {}});
    return true;
}

bool JsonTreeBuilder::end_array() {
    open_.pop_back();
    return true;
}

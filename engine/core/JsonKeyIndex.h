#pragma once
// Where each key of one JSON object sits among its members: an open-addressed
// table of member positions, probed by the key's hash, so finding whether a
// key repeats costs the same in an object of a million members as in one of
// twenty. Positions are 32 bits: the largest text any reader takes is a few
// MiB, far from four billion members.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json.h"

class JsonKeyIndex {
public:
    using Members = OrderedJson::object_t;
    static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

    bool empty() const { return count_ == 0; }
    // Records every key of `members` (which holds each key once).
    void Build(const Members& members);
    // The position of `key` in `members`; kAbsent when it is not there, and
    // then the key is recorded at position members.size(), where the caller
    // appends it.
    std::size_t FindOrAdd(const std::string& key, const Members& members);

private:
    static std::uint64_t Hash(const std::string& key);
    void Record(std::uint64_t hash, std::size_t position);
    // Makes the table fit the first `recorded` members and one more, and
    // records those members again.
    void Rebuild(const Members& members, std::size_t recorded);

    // Each slot 0 (empty) or the hash's upper half and the position + 1.
    std::vector<std::uint64_t> slots_;
    std::size_t count_ = 0;
};

#include "engine/core/JsonKeyIndex.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace {
constexpr std::uint64_t kPositionBits = 0xffffffffu;
constexpr std::size_t kFirstSlots = 64;
}  // namespace

std::uint64_t JsonKeyIndex::Hash(const std::string& key) { return std::hash<std::string_view>{}(key); }

void JsonKeyIndex::Record(std::uint64_t hash, std::size_t position) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = static_cast<std::size_t>(hash) & mask;
    while (slots_[at] != 0) at = (at + 1) & mask;
    slots_[at] = (hash & ~kPositionBits) | (static_cast<std::uint64_t>(position) + 1);
    ++count_;
}

// The table is kept at most half full, so a probe meets an empty slot within
// a few steps. A slot keeps too little of its hash to be moved, so a larger
// table is filled again from the first `recorded` members' keys.
void JsonKeyIndex::Rebuild(const Members& members, std::size_t recorded) {
    std::size_t size = std::max(kFirstSlots, slots_.size());
    while (size < (recorded + 1) * 2) size *= 2;
    slots_.assign(size, 0);
    count_ = 0;
    for (std::size_t i = 0; i < recorded; ++i) Record(Hash(members.begin()[static_cast<std::ptrdiff_t>(i)].first), i);
}

void JsonKeyIndex::Build(const Members& members) { Rebuild(members, members.size()); }

std::size_t JsonKeyIndex::FindOrAdd(const std::string& key, const Members& members) {
    if ((count_ + 1) * 2 > slots_.size()) {
        slots_.resize(std::max(kFirstSlots, slots_.size() * 2));
        Rebuild(members, count_);
    }
    const std::uint64_t hash = Hash(key);
    const std::uint64_t tag = hash & ~kPositionBits;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = static_cast<std::size_t>(hash) & mask; slots_[at] != 0; at = (at + 1) & mask) {
        if ((slots_[at] & ~kPositionBits) != tag) continue;
        const std::size_t position = static_cast<std::size_t>(slots_[at] & kPositionBits) - 1;
        if (members.begin()[static_cast<std::ptrdiff_t>(position)].first == key) return position;
    }
    Record(hash, members.size());
    return kAbsent;
}

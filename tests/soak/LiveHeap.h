#pragma once
// What the process holds in memory: the live allocations made through
// operator new (counted by the replaced operators in LiveHeap.cpp, which only
// the soak and memory programs link), and the resident set from /proc.

namespace LiveHeap {
// Allocations made with operator new and not yet deleted.
long long Allocations();
// Bytes of those allocations, as the allocator sized them.
long long Bytes();
}  // namespace LiveHeap

namespace ResidentMemory {
// The peak resident set of this process so far, in KiB (0 if unknown).
long long PeakKb();
// The resident set now, in KiB (0 if unknown).
long long NowKb();
}  // namespace ResidentMemory

/*
 * Replaces the program's global allocation operators so that the live allocations and their bytes
 * can be read at any moment, and reads the resident set from the kernel's status text. A new adds
 * to two atomic counters and the matching delete takes the same amounts off again, so both return
 * to their earlier values once everything made since has been freed. The counters are plain sums
 * shared by all threads; they guard no other data.
 */
#include "tests/soak/LiveHeap.h"

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Every form of operator new and delete goes through these four, which count
// what is live. malloc and free underneath stay the sanitizer's, so the ASan
// build still catches every misuse of the heap but a new/delete mismatch.

namespace {

std::atomic<long long> liveCount{0};
std::atomic<long long> liveBytes{0};

// Returns null on failure and counts nothing then, so the nothrow forms can pass the result
// straight on.
void* Allocate(std::size_t size, std::size_t alignment) {
    // operator new must give a non-null pointer even for zero bytes, while malloc(0) may return
    // null, which would look like a failure.
    if (size == 0) size = 1;
    void* p = nullptr;
    // The forms without an alignment pass 0 and so take malloc, whose blocks already suit
    // max_align_t.
    if (alignment <= alignof(std::max_align_t)) {
        p = std::malloc(size);
    } else if (::posix_memalign(&p, alignment, size) != 0) {
        p = nullptr;
    }
    if (!p) return nullptr;
    liveCount.fetch_add(1, std::memory_order_relaxed);
    // Adds the block's usable size, not the requested one, because Release has only the pointer
    // and must subtract the same figure.
    liveBytes.fetch_add(static_cast<long long>(::malloc_usable_size(p)), std::memory_order_relaxed);
    return p;
}

void Release(void* p) {
    if (!p) return;
    liveCount.fetch_sub(1, std::memory_order_relaxed);
    // The size has to be read before free, after which the block may no longer be asked.
    liveBytes.fetch_sub(static_cast<long long>(::malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment) {
    void* p = Allocate(size, alignment);
    if (!p) throw std::bad_alloc();
    return p;
}

long long ProcStatusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long long kb = 0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            // A line such as "VmRSS:    5120 kB" gives 5120: atoll skips the blanks after the
            // colon and stops at the unit.
            kb = std::atoll(line + n + 1);
            break;
        }
    std::fclose(f);
    return kb;
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size, 0); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateOrThrow(size, static_cast<std::size_t>(a)); }
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return Allocate(size, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }

// The two counters are read separately, so while other threads allocate, a pair of readings need
// not describe the same instant.
long long LiveHeap::Allocations() { return liveCount.load(std::memory_order_relaxed); }
long long LiveHeap::Bytes() { return liveBytes.load(std::memory_order_relaxed); }

long long ResidentMemory::PeakKb() { return ProcStatusKb("VmHWM"); }
long long ResidentMemory::NowKb() { return ProcStatusKb("VmRSS"); }

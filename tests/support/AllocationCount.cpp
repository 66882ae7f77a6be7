/*
 * Counts heap allocations by routing every replaced operator new through one helper that adds to a
 * shared counter before it asks the C library for memory. The throwing forms turn a null result
 * into std::bad_alloc, while the nothrow forms hand it back. Every delete goes to std::free, and
 * direct malloc calls are not counted.
 */
#include "tests/support/AllocationCount.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// Every form of the global operator new and delete is replaced, so that each allocation is counted and
// every pair meets: a sanitizer's own nothrow or aligned form paired with a replaced delete would be
// reported as a mismatch.
namespace {
// Initialised at compile time, so allocations made by static constructors before main are counted
// too. Relaxed order is enough, since the number guards no other data.
std::atomic<std::uint64_t> gAllocations{0};

void* TryAllocate(std::size_t size, std::size_t alignment = 0) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which Allocate would take for a failure and throw.
    size = size ? size : 1;
    if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
    // aligned_alloc wants a size that is a multiple of the alignment, so it is rounded up: 100
    // bytes at 64 become (100 + 63) / 64 * 64 = 128.
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void* Allocate(std::size_t size, std::size_t alignment = 0) {
    if (void* p = TryAllocate(size, alignment)) return p;
    throw std::bad_alloc();
}

std::size_t Of(std::align_val_t a) {
    return static_cast<std::size_t>(a);
}
}  // namespace

// A running total that is never reset; subtract two readings to measure a stretch of code.
std::uint64_t engine::test::AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TryAllocate(size);
}
void* operator new(std::size_t size, std::align_val_t a) {
    return Allocate(size, Of(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
    return Allocate(size, Of(a));
}
void* operator new(std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return TryAllocate(size, Of(a));
}
void* operator new[](std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept {
    return TryAllocate(size, Of(a));
}

// free takes memory from both malloc and aligned_alloc, and ignores null, so no form of delete
// needs the size or alignment.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}

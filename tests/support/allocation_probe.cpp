// Replaces the global operator new and delete of the test program with ones
// that remember the largest request and count the blocks in use (see
// support/allocation_probe.h).
#include "support/allocation_probe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialized, so both counters are ready for allocations made by other files' static
// constructors.
std::atomic<std::size_t> g_largest{0};
std::atomic<long> g_live{0};

void Note(std::size_t size) noexcept {
    std::size_t seen = g_largest.load(std::memory_order_relaxed);
    // A failed exchange reloads seen: with size 200, if another thread has just stored 300, the
    // loop ends and 300 stays.
    while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
    }
}

void* Allocate(std::size_t size) noexcept {
    Note(size);
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    void* block = std::malloc(size ? size : 1);
    if (block)
        g_live.fetch_add(1, std::memory_order_relaxed);
    return block;
}

void Free(void* block) noexcept {
    // Deleting null is allowed and was never counted as a block.
    if (block)
        g_live.fetch_sub(1, std::memory_order_relaxed);
    std::free(block);
}

}  // namespace

// The largest size is shared, so a new probe restarts it for earlier ones too; the live count is
// only remembered as a baseline.
AllocationProbe::AllocationProbe() : m_liveAtStart(g_live.load()) { g_largest.store(0); }

std::size_t AllocationProbe::Largest() const { return g_largest.load(); }

long AllocationProbe::Live() const { return g_live.load() - m_liveAtStart; }

// The standard array forms forward here by default, so they are counted too.
void* operator new(std::size_t size) {
    if (void* block = Allocate(size))
        return block;
    throw std::bad_alloc();
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }

void operator delete(void* block) noexcept { Free(block); }
void operator delete(void* block, std::size_t) noexcept { Free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Free(block); }

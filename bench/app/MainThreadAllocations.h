// The counts of a program's main-thread allocations, as the preloaded counter (MainThreadAllocations.cpp) keeps them
// in a file that both it and the reader map.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace bench {

struct AllocationCounts {
    /// A power of two. A program's main thread allocates from some thousands of places.
    static constexpr std::size_t kCallers = 1 << 14;

    std::atomic<std::uint64_t> total;
    /// Those that found no room in `callers`.
    std::atomic<std::uint64_t> unplaced;
    struct Caller {
        /// The return address of the call; 0 in a free slot.
        std::atomic<std::uintptr_t> from;
        std::atomic<std::uint64_t> calls;
    };
    Caller callers[kCallers];
};

static_assert(std::atomic<std::uint64_t>::is_always_lock_free && std::atomic<std::uintptr_t>::is_always_lock_free,
              "Both processes must see the same words.");

}  // namespace bench

// MemoryUsage: how much memory the app uses, as the performance monitor's dialog shows it.
#pragma once

#include <cstdint>

namespace VeskEngineCore::MemoryUsage {

/// In bytes.
struct Figures {
    std::uint64_t used = 0;
    /// Held from the system, used or not.
    std::uint64_t reserved = 0;
};

/// The allocator's heap: what is allocated, and what it holds.
Figures Heap();
/// The whole process: its resident memory, and its address space.
Figures Process();
/// Hands the heap's free memory back to the system, at once.
void ReleaseUnused();

}  // namespace VeskEngineCore::MemoryUsage

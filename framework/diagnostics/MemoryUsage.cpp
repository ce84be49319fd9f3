/*
 * Reads memory figures from the C library's malloc statistics and from Linux's /proc, and can trim
 * the heap.
 */
#include "framework/diagnostics/MemoryUsage.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace VeskEngineCore::MemoryUsage {

Figures Heap() {
    const struct mallinfo2 info = mallinfo2();
    // Mapped blocks lie outside the arena, so hblkhd is added to both sums.
    return {.used = info.uordblks + info.hblkhd, .reserved = info.arena + info.hblkhd};
}

Figures Process() {
    // Pages: the address space, then what is resident.
    std::uint64_t size = 0, resident = 0;
    // A failed read leaves both counts at 0.
    std::ifstream("/proc/self/statm") >> size >> resident;
    const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    return {.used = resident * page, .reserved = size * page};
}

void ReleaseUnused() {
    malloc_trim(0);
}

}  // namespace VeskEngineCore::MemoryUsage

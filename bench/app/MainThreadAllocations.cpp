// Counts the calls of malloc, calloc and realloc that a program's main thread makes, from outside the program: it is
// preloaded (LD_PRELOAD) into the program, and counts each call, by the address that it was called from, in a file
// that another process maps and reads while the program runs (MainThreadAllocations.h). The file is named by
// MAIN_THREAD_ALLOCATIONS, and must exist with the size of the counts. Without it, nothing is counted.
//
// The reader tells whose code the addresses lie in from the program's /proc/PID/maps: a C++ allocation is called from
// operator new in the standard library, one of the graphics driver from the driver.

#include "MainThreadAllocations.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using Malloc = void* (*)(std::size_t);
using Calloc = void* (*)(std::size_t, std::size_t);
using Realloc = void* (*)(void*, std::size_t);
using Free = void (*)(void*);

Malloc realMalloc;
Calloc realCalloc;
Realloc realRealloc;
Free realFree;
bench::AllocationCounts* counts;
pid_t mainThread;

/// While the real functions are looked up, dlsym() may allocate: it gets zeroed bytes from here, which free() leaves
/// alone and realloc() moves into a real block.
bool resolving;
alignas(std::max_align_t) unsigned char bootstrap[4096];
std::size_t bootstrapUsed;

void* BootstrapBlock(std::size_t bytes) {
    bytes = (bytes + alignof(std::max_align_t) - 1) & ~(alignof(std::max_align_t) - 1);
    if (bytes > sizeof bootstrap - bootstrapUsed) return nullptr;
    void* block = bootstrap + bootstrapUsed;
    bootstrapUsed += bytes;
    return block;
}

bool IsBootstrap(const void* block) {
    const auto* byte = static_cast<const unsigned char*>(block);
    return byte >= bootstrap && byte < bootstrap + sizeof bootstrap;
}

void Resolve() {
    resolving = true;
    realMalloc = reinterpret_cast<Malloc>(dlsym(RTLD_NEXT, "malloc"));
    realCalloc = reinterpret_cast<Calloc>(dlsym(RTLD_NEXT, "calloc"));
    realRealloc = reinterpret_cast<Realloc>(dlsym(RTLD_NEXT, "realloc"));
    realFree = reinterpret_cast<Free>(dlsym(RTLD_NEXT, "free"));
    resolving = false;
}

/// Only the main thread writes the counts, so a load and a store do; the reader is content with any recent value.
void Count(const void* caller) {
    if (!counts || static_cast<pid_t>(syscall(SYS_gettid)) != mainThread) return;
    const auto address = reinterpret_cast<std::uintptr_t>(caller);
    const auto bump = [](std::atomic<std::uint64_t>& counter) {
        counter.store(counter.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    };
    bump(counts->total);
    std::size_t slot = (address >> 2) * 0x9E3779B97F4A7C15u >> 50 & (bench::AllocationCounts::kCallers - 1);
    for (std::size_t probe = 0; probe < bench::AllocationCounts::kCallers; ++probe) {
        auto& [from, calls] = counts->callers[slot];
        const std::uintptr_t held = from.load(std::memory_order_relaxed);
        if (held == 0) from.store(address, std::memory_order_relaxed);
        if (held == 0 || held == address) return bump(calls);
        slot = (slot + 1) & (bench::AllocationCounts::kCallers - 1);
    }
    bump(counts->unplaced);
}

__attribute__((constructor)) void MapTheCounts() {
    mainThread = getpid();
    const char* path = std::getenv("MAIN_THREAD_ALLOCATIONS");
    if (!path) return;
    const int file = open(path, O_RDWR | O_CLOEXEC);
    unsetenv("MAIN_THREAD_ALLOCATIONS");  // The program's own children count nothing into this program's file.
    if (file < 0) return;
    void* mapped = mmap(nullptr, sizeof(bench::AllocationCounts), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    if (mapped != MAP_FAILED) counts = static_cast<bench::AllocationCounts*>(mapped);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) {
    if (!realMalloc) {
        if (resolving) return BootstrapBlock(size);
        Resolve();
    }
    Count(__builtin_return_address(0));
    return realMalloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    if (!realCalloc) {
        if (resolving) return size != 0 && count > SIZE_MAX / size ? nullptr : BootstrapBlock(count * size);
        Resolve();
    }
    Count(__builtin_return_address(0));
    return realCalloc(count, size);
}

void* realloc(void* block, std::size_t size) {
    if (!realRealloc) {
        if (resolving) return nullptr;
        Resolve();
    }
    Count(__builtin_return_address(0));
    if (IsBootstrap(block)) {
        // Not the real allocator's to grow: moved into a real block, with as much as can have been its own.
        void* moved = realMalloc(size);
        const auto room = static_cast<std::size_t>(bootstrap + sizeof bootstrap - static_cast<unsigned char*>(block));
        if (moved) std::memcpy(moved, block, std::min(size, room));
        return moved;
    }
    return realRealloc(block, size);
}

void free(void* block) {
    if (IsBootstrap(block)) return;
    if (!realFree) {
        if (resolving) return;
        Resolve();
    }
    realFree(block);
}
}

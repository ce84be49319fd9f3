/*
 * Counts and fails heap allocations by replacing the global operator new and delete, steered by
 * two thread-local variables that the scoped objects set.
 */
#include "tests/kit/metrics/analytics/AllocationCount.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::size_t* tOpenCount = nullptr;
thread_local bool tFailNext = false;

}  // namespace

namespace test {

// Counts nest: the innermost one counts alone, and its destructor hands back to the outer.
AllocationCount::AllocationCount() : _outer(tOpenCount) {
    tOpenCount = &_allocations;
}

AllocationCount::~AllocationCount() {
    tOpenCount = _outer;
}

FailNextAllocation::FailNextAllocation() {
    tFailNext = true;
}

FailNextAllocation::~FailNextAllocation() {
    tFailNext = false;
}

}  // namespace test

void* operator new(std::size_t size) {
    if (tOpenCount) ++*tOpenCount;
    if (tFailNext) {
        tFailNext = false;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which would look like a failure.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

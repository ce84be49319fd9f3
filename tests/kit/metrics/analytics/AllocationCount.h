// AllocationCount: how often the calling thread allocated while one was open; FailNextAllocation: makes its next
// allocation fail. The test binary that holds them replaces the global allocation functions; other threads are
// neither counted nor failed.
#pragma once

#include <cstddef>

namespace test {

class AllocationCount {
public:
    AllocationCount();
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    std::size_t Allocations() const { return _allocations; }

private:
    std::size_t _allocations = 0;
    std::size_t* _outer = nullptr;
};

/// While one is open, the calling thread's next allocation throws std::bad_alloc; the ones after it succeed.
class FailNextAllocation {
public:
    FailNextAllocation();
    ~FailNextAllocation();
    FailNextAllocation(const FailNextAllocation&) = delete;
    FailNextAllocation& operator=(const FailNextAllocation&) = delete;
};

}  // namespace test

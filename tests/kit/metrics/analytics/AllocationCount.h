// AllocationCount: how often the calling thread allocated while one was open. The test binary that holds it replaces
// the global allocation functions; other threads are not counted.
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

}  // namespace test

#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
thread_local bool countAllocations = false;
std::atomic<int> allocations { 0 };
} // namespace

void AllocationCounter::start()
{
    allocations = 0;
    countAllocations = true;
}

int AllocationCounter::stop()
{
    countAllocations = false;
    return allocations.load();
}

void* AllocationCounter::allocate (std::size_t size)
{
    if (countAllocations)
        ++allocations;
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

#pragma once

#include <cstddef>

/** Counts the heap allocations made on the thread that started it, so a test can show that a render loop
    allocates nothing. It sees only what goes through allocate(): a test program includes
    support/CountingOperatorNew.h once to route its operator new there. */
class AllocationCounter
{
public:
    /** Switches counting on for this thread, from zero. */
    static void start();

    /** Switches counting off; returns what was counted since start(). */
    static int stop();

    /** malloc, counted when this thread counts; throws std::bad_alloc when out of memory. */
    static void* allocate (std::size_t size);
};

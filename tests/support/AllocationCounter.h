#pragma once

/** Counts the heap allocations made on the thread that started it, so a test can show that a render loop
    allocates nothing. It sees every allocation of the program: the C allocator (JUCE's containers call
    malloc and realloc directly) and operator new in all its forms, which the support library replaces
    with forwarders to the C allocator that count while a thread has counting on and do nothing more
    otherwise, so programs whose tests never count are not affected.

    A sanitizer build (ORVEXO_SANITIZER_BUILD) leaves the replacement out, as the sanitizer brings an
    allocator of its own; then nothing is counted and a test that counts skips its count check with
    SKIP_IF_ALLOCATIONS_NOT_COUNTED().
*/
class AllocationCounter
{
public:
#if defined(ORVEXO_SANITIZER_BUILD)
    static constexpr bool available = false;
#else
    static constexpr bool available = true;
#endif

    /** Switches counting on for this thread, from zero. */
    static void start() noexcept;

    /** Switches counting off; returns what was counted since start() (always 0 when not available). */
    static long stop() noexcept;
};

/** In a test that counts: skips the rest of the test when the counter is left out of the build. What the
    test checked before it still counts, so put this after the counted work, just before the count check. */
#define SKIP_IF_ALLOCATIONS_NOT_COUNTED() \
    if (! AllocationCounter::available)   \
    GTEST_SKIP() << "allocations are not counted in a sanitizer build"

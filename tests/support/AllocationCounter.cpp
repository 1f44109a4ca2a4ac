/*
 * Counts calls to the C allocation functions on a thread between start() and stop(), and to do so
 * replaces those functions, along with operator new and delete, for the whole program. A new
 * expression goes through one of four helpers to malloc or posix_memalign, which note the call and
 * pass it on to glibc. The flag and the count are the state that start(), stop() and the
 * replacements share, held separately for each thread. In a sanitizer build just start() and
 * stop() remain.
 */
#include "support/AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace
{
// Per thread, so another thread's allocations neither reach this count nor need a lock. The
// constant initialisers leave nothing to set up at run time before malloc first reads them.
thread_local bool countingAllocations = false;
thread_local long allocationCount = 0;
} // namespace

void AllocationCounter::start() noexcept
{
    allocationCount = 0;
    countingAllocations = true;
}

long AllocationCounter::stop() noexcept
{
    countingAllocations = false;
    // The count is kept until the next start(), so a second stop() returns the same number.
    return allocationCount;
}

#if ! defined(ORVEXO_SANITIZER_BUILD)
//==============================================================================
// The replacement. The C allocator forwards to glibc's own entry points, so memory from either side may
// be freed by the other; only these count. Operator new forwards to the counted C functions, so each
// allocation is counted once whichever way it is made.
extern "C"
{
    void* __libc_malloc (std::size_t size);
    void* __libc_calloc (std::size_t count, std::size_t size);
    void* __libc_realloc (void* p, std::size_t size);
    void* __libc_memalign (std::size_t alignment, std::size_t size);
    void __libc_free (void* p);
}

namespace
{
// Runs before the allocation is tried, so a request that then fails is counted as well.
inline void noteAllocation() noexcept
{
    if (countingAllocations)
        ++allocationCount;
}

// A request for 0 bytes asks for 1, because malloc (0) may return null, which would be taken here
// for a lack of memory.
void* newOrThrow (std::size_t size)
{
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* newAlignedOrThrow (std::size_t size, std::align_val_t alignment)
{
    void* p = nullptr;
    if (posix_memalign (&p, static_cast<std::size_t> (alignment), size == 0 ? 1 : size) == 0)
        return p;
    throw std::bad_alloc();
}

void* newOrNull (std::size_t size) noexcept { return std::malloc (size == 0 ? 1 : size); }

void* newAlignedOrNull (std::size_t size, std::align_val_t alignment) noexcept
{
    void* p = nullptr;
    return posix_memalign (&p, static_cast<std::size_t> (alignment), size == 0 ? 1 : size) == 0 ? p : nullptr;
}
} // namespace

extern "C"
{
    void* malloc (std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_malloc (size);
    }

    void* calloc (std::size_t count, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_calloc (count, size);
    }

    // Each call counts as one, whether the block grows, shrinks or stays in place.
    void* realloc (void* p, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_realloc (p, size);
    }

    void* memalign (std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    void* aligned_alloc (std::size_t alignment, std::size_t size) noexcept
    {
        noteAllocation();
        return __libc_memalign (alignment, size);
    }

    int posix_memalign (void** result, std::size_t alignment, std::size_t size) noexcept
    {
        // The alignment must be a power of two and at least the size of a pointer. 24 fails, as 24
        // & 23 is 16; 32 passes, as 32 & 31 is 0. A refused call is not counted.
        if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
            return EINVAL;

        noteAllocation();
        auto* p = __libc_memalign (alignment, size);
        // On failure the caller's pointer is left as it was; the error comes back as the return
        // value, not in errno.
        if (p == nullptr)
            return ENOMEM;

        *result = p;
        return 0;
    }

    void free (void* p) noexcept { __libc_free (p); }
}

void* operator new (std::size_t size) { return newOrThrow (size); }
void* operator new[] (std::size_t size) { return newOrThrow (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return newOrNull (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return newOrNull (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return newAlignedOrThrow (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return newAlignedOrThrow (size, alignment); }

void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return newAlignedOrNull (size, alignment);
}

void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return newAlignedOrNull (size, alignment);
}

// Each form of delete can ignore size and alignment, since each form of new gets its memory from
// malloc or posix_memalign, and free takes both.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
#endif

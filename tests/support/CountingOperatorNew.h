#pragma once

#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// Replaces the program's operator new with one that AllocationCounter counts. These are definitions, not
// declarations: include this in one file of a test program only. They live here rather than in
// AllocationCounter.cpp so that the other programs linking the support library keep the standard ones.
void* operator new (std::size_t size) { return AllocationCounter::allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }

#pragma once

#include <juce_core/juce_core.h>

#include <cstring>

/** The 64-bit mixing the keepers tell looks, grounds and outlines apart by. */
namespace KvHashMix
{
inline juce::uint64 mix (juce::uint64 h, juce::uint64 v) noexcept
{
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

/** A number's bits as they are, so that values that compare equal but paint apart (0 and -0, say)
    are told apart too. */
inline juce::uint64 bitsOf (float f) noexcept
{
    juce::uint32 u;
    std::memcpy (&u, &f, sizeof (u));
    return u;
}

inline juce::uint64 bitsOf (double d) noexcept
{
    juce::uint64 u;
    std::memcpy (&u, &d, sizeof (u));
    return u;
}
} // namespace KvHashMix

#pragma once

#include <juce_graphics/juce_graphics.h>

#include "KvLruPool.h"

#include <cstddef>

/** Edge tables of filled outlines, kept at the transform they were filled under, so that an outline
    filled again in the same place at the same scale (a lane shape, a caption, a style's rounded box)
    is not flattened and scanned anew.

    The caller gives the bounds JUCE's table would have where they matter (see
    KvSoftwareRenderer::fillPath). The outline's elements, its winding rule and the transform's six
    numbers, exactly as they are, tell tables apart (a 64-bit hash of them, with the element count and
    the table's bounds). The tables are shared by all fills on one thread, about maxBytes of them at
    most (a table's size is told from the runs it fills), the least recently used going first. */
class KvOutlineCache
{
public:
    /** The table JUCE builds for the outline under the transform within the bounds, found or built
        (and kept unless it is large), valid until the next call; nullptr where JUCE's own table would be
        too large to build here. */
    static const juce::EdgeTable*
        find (const juce::Path& path, const juce::AffineTransform& transform, juce::Rectangle<int> bounds);

    /** Bytes of tables kept at most. */
    static constexpr size_t maxBytes = 8 * 1024 * 1024;

    using Counts = KvLruCounts;

    /** What the cache did since the process started on this thread (tables kept, reused, and built
        for one fill only), and what it holds now. */
    static Counts getCounts() noexcept;

    /** Lets go of every kept table. */
    static void forgetAll();

private:
    struct Key
    {
        juce::uint64 hash = 0;
        int elements = 0;
        juce::Rectangle<int> bounds;

        bool operator== (const Key& other) const noexcept
        {
            return hash == other.hash && elements == other.elements && bounds == other.bounds;
        }
    };

    struct KeyHash
    {
        size_t operator() (const Key& k) const noexcept { return (size_t) k.hash; }
    };

    using Pool = KvLruPool<Key, juce::EdgeTable, KeyHash, maxBytes>;
};

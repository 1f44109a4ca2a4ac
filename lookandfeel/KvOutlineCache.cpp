#include "KvOutlineCache.h"

#include <cmath>
#include <cstring>

namespace
{
juce::uint64 mix (juce::uint64 h, juce::uint64 v) noexcept
{
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

juce::uint64 bitsOf (float f) noexcept
{
    juce::uint32 u;
    std::memcpy (&u, &f, sizeof (u));
    return u;
}

juce::uint64 mixPoint (juce::uint64 h, float x, float y) noexcept { return mix (h, bitsOf (x) << 32 | bitsOf (y)); }

/** The outline as JUCE flattens it: its elements and winding rule, and the transform's numbers. Also
    counts the floats the path holds, which size JUCE's table. */
juce::uint64 hashOutline (const juce::Path& path, const juce::AffineTransform& t, int& elements, int& floats)
{
    auto h = mix (path.isUsingNonZeroWinding() ? 1u : 2u, bitsOf (t.mat00) << 32 | bitsOf (t.mat01));
    h = mix (h, bitsOf (t.mat02) << 32 | bitsOf (t.mat10));
    h = mix (h, bitsOf (t.mat11) << 32 | bitsOf (t.mat12));
    elements = floats = 0;

    for (juce::Path::Iterator i (path); i.next();)
    {
        ++elements;
        h = mix (h, (juce::uint64) i.elementType + 1);

        switch (i.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
            case juce::Path::Iterator::lineTo:
                h = mixPoint (h, i.x1, i.y1);
                floats += 3;
                break;
            case juce::Path::Iterator::quadraticTo:
                h = mixPoint (mixPoint (h, i.x1, i.y1), i.x2, i.y2);
                floats += 5;
                break;
            case juce::Path::Iterator::cubicTo:
                h = mixPoint (mixPoint (mixPoint (h, i.x1, i.y1), i.x2, i.y2), i.x3, i.y3);
                floats += 7;
                break;
            case juce::Path::Iterator::closePath:
                floats += 1;
                break;
            default:
                break;
        }
    }

    return h;
}
} // namespace

KvOutlineCache::Pool& KvOutlineCache::pool()
{
    thread_local Pool p; // a picture may be painted off the message thread too
    return p;
}

KvOutlineCache::Counts KvOutlineCache::getCounts() noexcept
{
    auto& p = pool();
    auto c = p.counts;
    c.bytes = p.bytes;
    c.entries = p.entries.size();
    return c;
}

void KvOutlineCache::forgetAll()
{
    auto& p = pool();
    p.index.clear();
    p.entries.clear();
    p.bytes = 0;
}

const juce::EdgeTable*
    KvOutlineCache::find (const juce::Path& path, const juce::AffineTransform& transform, juce::Rectangle<int> bounds)
{
    auto& p = pool();
    Key key;
    int floats = 0;
    key.hash = hashOutline (path, transform, key.elements, floats);
    key.bounds = bounds;

    if (const auto found = p.index.find (key); found != p.index.end())
    {
        p.entries.splice (p.entries.begin(), p.entries, found->second);
        ++p.counts.reused;
        return &found->second->table;
    }

    // What JUCE allots for the table before it is trimmed: an upper bound of what it holds after.
    const auto edgesPerLine = juce::jmax (16, 4 * (int) std::sqrt ((double) floats));
    const auto bytes = (size_t) bounds.getHeight() * (size_t) (edgesPerLine * 2 + 1) * sizeof (int) + sizeof (Entry);

    if (bytes > maxBytes / 16)
        return nullptr;

    while (! p.entries.empty() && p.bytes + bytes > maxBytes)
    {
        p.bytes -= p.entries.back().bytes;
        p.index.erase (p.entries.back().key);
        p.entries.pop_back();
    }

    p.entries.push_front ({ key, juce::EdgeTable (bounds, path, transform), bytes });
    auto& entry = p.entries.front();
    entry.table.optimiseTable();
    p.index.emplace (key, p.entries.begin());
    p.bytes += bytes;
    ++p.counts.built;
    return &entry.table;
}

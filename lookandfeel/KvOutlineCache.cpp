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

/** The most runs and pixels JUCE fills on one line of a table: about the points a line holds, which
    size the table once it is trimmed. */
struct RunCounter
{
    int line = 0, most = 0;

    void setEdgeTableYPos (int) noexcept { line = 0; }
    void count() noexcept { most = juce::jmax (most, ++line); }
    void handleEdgeTablePixel (int, int) noexcept { count(); }
    void handleEdgeTablePixelFull (int) noexcept { count(); }
    void handleEdgeTableLine (int, int, int) noexcept { count(); }
    void handleEdgeTableLineFull (int, int) noexcept { count(); }
};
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

    // JUCE allots the table for as many points on a line as the outline's size suggests; past a
    // size that could not be kept whatever it holds, JUCE fills it as it always does.
    const auto allotted = (size_t) bounds.getHeight()
                          * (size_t) (juce::jmax (16, 4 * (int) std::sqrt ((double) floats)) * 2 + 1) * sizeof (int);

    if (allotted > maxBytes / 4)
        return nullptr;

    juce::EdgeTable table (bounds, path, transform);
    table.optimiseTable();

    RunCounter runs;
    table.iterate (runs);
    const auto bytes = (size_t) bounds.getHeight() * (size_t) ((runs.most + 2) * 2 + 1) * sizeof (int) + sizeof (Entry);

    if (bytes > maxBytes / 64)
    {
        p.unkept = std::make_unique<juce::EdgeTable> (table); // for this fill only
        return p.unkept.get();
    }

    while (! p.entries.empty() && p.bytes + bytes > maxBytes)
    {
        p.bytes -= p.entries.back().bytes;
        p.index.erase (p.entries.back().key);
        p.entries.pop_back();
    }

    p.entries.push_front ({ key, table, bytes });
    auto& entry = p.entries.front();
    p.index.emplace (key, p.entries.begin());
    p.bytes += bytes;
    ++p.counts.built;
    return &entry.table;
}

#include "KvOutlineCache.h"

#include "KvHashMix.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace
{
using KvHashMix::bitsOf;
using KvHashMix::mix;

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

KvOutlineCache::Counts KvOutlineCache::getCounts() noexcept { return Pool::forThisThread().getCounts(); }

void KvOutlineCache::forgetAll() { Pool::forThisThread().clear(); }

const juce::EdgeTable*
    KvOutlineCache::find (const juce::Path& path, const juce::AffineTransform& transform, juce::Rectangle<int> bounds)
{
    auto& p = Pool::forThisThread();
    Key key;
    int floats = 0;
    key.hash = hashOutline (path, transform, key.elements, floats);
    key.bounds = bounds;

    if (const auto* kept = p.find (key))
    {
        ++p.counts.reused;
        return kept;
    }

    // JUCE allots the table for as many points on a line as the outline's size suggests; past a
    // size that could not be kept whatever it holds, JUCE fills it as it always does.
    const auto allotted = (size_t) bounds.getHeight()
                          * (size_t) (juce::jmax (16, 4 * (int) std::sqrt ((double) floats)) * 2 + 1) * sizeof (int);

    if (allotted > maxBytes / 4)
    {
        ++p.counts.painted;
        return nullptr;
    }

    juce::EdgeTable table (bounds, path, transform);
    table.optimiseTable();

    RunCounter runs;
    table.iterate (runs);
    const auto bytes =
        (size_t) bounds.getHeight() * (size_t) ((runs.most + 2) * 2 + 1) * sizeof (int) + sizeof (juce::EdgeTable);

    if (bytes > maxBytes / 64)
    {
        thread_local std::unique_ptr<juce::EdgeTable> unkept; // for this fill only
        unkept = std::make_unique<juce::EdgeTable> (table);
        ++p.counts.painted;
        return unkept.get();
    }

    ++p.counts.kept;
    return &p.add (key, table, bytes);
}

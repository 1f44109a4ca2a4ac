#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The shapes that a style fills again and again at the same few sizes, kept so that a repeat does not
    build the path anew: the step bars and cells repaint at every playhead and hover frame. Filling a
    kept path fills what filling a fresh one would, at any scale.

    Each entry is found by the numbers the caller builds its path from; the latest few are kept and an
    older one is made again. Message thread. */
class KvPathCache
{
public:
    using Key = std::array<float, 7>;

    KvPathCache() = default;

    /** The path that makePath() builds for key; makePath() is called only when it is not kept. */
    template <typename MakePath>
    const juce::Path& get (const Key& key, MakePath&& makePath)
    {
        for (const auto& entry : entries)
            if (entry.used && entry.key == key)
                return entry.path;

        auto& entry = entries[next];
        next = (next + 1) % entries.size();
        entry.used = true;
        entry.key = key;
        entry.path = makePath();
        return entry.path;
    }

    /** What g.fillRoundedRectangle (area, cornerSize) fills. */
    void fillRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize)
    {
        g.fillPath (get ({ area.getX(), area.getY(), area.getWidth(), area.getHeight(), cornerSize },
                         [area, cornerSize]
                         {
                             juce::Path p;
                             p.addRoundedRectangle (area, cornerSize);
                             return p;
                         }));
    }

private:
    struct Entry
    {
        bool used = false;
        Key key {};
        juce::Path path;
    };

    // A block column's worth of steps.
    std::array<Entry, 64> entries;
    size_t next = 0;

    JUCE_DECLARE_NON_COPYABLE (KvPathCache)
};

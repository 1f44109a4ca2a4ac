#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The outlines that a style strokes again and again at the same few sizes, kept so that a repeat is
    only a fill. The step bars and toggles repaint at every playhead and hover frame, and turning a path
    into its stroke costs about as much as filling it.

    Each entry is found by the numbers the caller builds its path from plus the context's pixel scale
    (the stroke's accuracy follows it), so a hit fills exactly what Graphics::strokePath would. The
    latest few outlines are kept; an older one is made again. Message thread. */
class KvStrokeCache
{
public:
    using Key = std::array<float, 7>;

    explicit KvStrokeCache (const juce::PathStrokeType& strokeType);

    /** Fills the stroke of the path that makePath() builds, as g.strokePath would; makePath() is called
        only when the stroke for key at this scale is not kept. */
    template <typename MakePath>
    void stroke (juce::Graphics& g, const Key& key, MakePath&& makePath)
    {
        const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();

        for (const auto& entry : entries)
        {
            if (entry.used && entry.key == key && entry.scale == scale)
            {
                g.fillPath (entry.outline);
                return;
            }
        }

        auto& entry = entries[next];
        next = (next + 1) % entries.size();
        entry.used = true;
        entry.key = key;
        entry.scale = scale;
        entry.outline.clear();
        type.createStrokedPath (entry.outline, makePath(), {}, scale);
        g.fillPath (entry.outline);
    }

    /** What g.drawRoundedRectangle (area, cornerSize, thickness) fills, for this cache's stroke type. */
    void strokeRoundedRectangle (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize);

private:
    struct Entry
    {
        bool used = false;
        Key key {};
        float scale = 0.0f;
        juce::Path outline;
    };

    juce::PathStrokeType type;
    std::array<Entry, 48> entries;
    size_t next = 0;

    JUCE_DECLARE_NON_COPYABLE (KvStrokeCache)
};

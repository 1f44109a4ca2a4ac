#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Icons fitted into their boxes, kept for the few boxes a style paints them in: fitting copies and
    transforms the whole outline, and the step toggles and drag blocks repaint at every hover frame.
    The latest few are kept; an older one is fitted again. Message thread. */
class KvFittedIcons
{
public:
    KvFittedIcons() = default;

    /** What KvStylePaint::fitIcon makes of a copy of the icon, or an empty path where it fits nothing.
        An icon is known by its address, so it has to stay as it is while the cache lives. */
    const juce::Path& fitted (const juce::Path& icon, juce::Rectangle<float> box);

    /** Fills the fitted icon with the current colour, as KvStylePaint::fillIcon does. */
    void fill (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> box);

private:
    struct Entry
    {
        const juce::Path* icon = nullptr;
        juce::Rectangle<float> box;
        juce::Path path;
    };

    std::array<Entry, 16> entries;
    size_t next = 0;

    JUCE_DECLARE_NON_COPYABLE (KvFittedIcons)
};

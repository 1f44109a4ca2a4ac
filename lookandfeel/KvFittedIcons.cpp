/*
 * Keeps fitted copies of icons in a small ring, so that repainting the same icon in the same box
 * skips the fitting.
 */
#include "KvFittedIcons.h"

#include "KvStylePaint.h"

const juce::Path& KvFittedIcons::fitted (const juce::Path& icon, juce::Rectangle<float> box)
{
    for (const auto& entry : entries)
        if (entry.icon == &icon && entry.box == box)
            return entry.path;

    auto& entry = entries[next];
    // Slots are refilled in turn, whatever their last use, so a returned reference keeps its shape
    // only until the sixteenth miss after it.
    next = (next + 1) % entries.size();
    entry.icon = &icon;
    entry.box = box;
    entry.path = icon;

    // A failed fit is kept as an empty path, so it is not tried again and fill draws nothing.
    if (! KvStylePaint::fitIcon (entry.path, box))
        entry.path.clear();
    return entry.path;
}

void KvFittedIcons::fill (juce::Graphics& g, const juce::Path& icon, juce::Rectangle<float> box)
{
    if (const auto& shape = fitted (icon, box); ! shape.isEmpty())
        g.fillPath (shape);
}

#pragma once

#include <juce_graphics/juce_graphics.h>

/** Stack blur of radius 6 on 8-bit channels, in place: a 13-entry stack with weights 1..7..1 and running
    sums, so the cost is linear in the pixels. Positions past either end of a line repeat its end pixel.

    One channel of one line of count values, step bytes apart. */
void stackBlurLine (juce::uint8* first, int count, int step) noexcept;

/** Every row, then every column, of each channel as stored (premultiplied ARGB is not undone): ARGB four
    channels, RGB three, single-channel one; other formats stay as they are. */
void stackBlur (juce::Image& image);

#pragma once

#include <juce_graphics/juce_graphics.h>

/** The lighter variant of a unit colour: each of red, green and blue c becomes 255 - (255 - c) x factor,
    truncated; alpha kept. */
inline juce::Colour mfxLightened (juce::Colour c, float factor)
{
    const auto channel = [factor] (juce::uint8 v) { return (juce::uint8) (255.0f - (255.0f - (float) v) * factor); };
    return juce::Colour (channel (c.getRed()), channel (c.getGreen()), channel (c.getBlue()), c.getAlpha());
}

#pragma once

#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

/** The arithmetic that every animated widget shares: the tick period from the theme's frame rate, one
    step of a ten-tick fade and the brightening of a colour at a fade level. */
class AniFade
{
public:
    /** Milliseconds per tick (1000 / integer frame rate), or 0 when the frame rate is below 1. */
    static int timerPeriodMs (float frameRate) noexcept;

    /** Starts the timer at the frame rate's period; a frame rate below 1 stops it instead. */
    static void startOrStop (juce::Timer& timer, float frameRate);

    /** Moves progress on by one tick and returns the level to show: rising from 0.1 to just under 1
        while fading in, falling from 0.9 to just over 0 while fading out. */
    static float advance (float& progress, bool fadingOut) noexcept;

    /** Each of red, green and blue moved towards white: 255 − (255 − c) / (1 + level × strength),
        truncated; alpha kept. */
    static juce::Colour brighten (juce::Colour colour, float strength, float level) noexcept;

    static constexpr float maxLevel = 0.9999999f;
};

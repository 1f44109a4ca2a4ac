/*
 * Turns a frame rate into a timer period, and a running progress value into a level that scales a
 * colour's brightening.
 */
#include "AniFade.h"

int AniFade::timerPeriodMs (float frameRate) noexcept
{
    // A rate of 60 gives 16 ms; rates above 1000 are held at 1 ms, since 0 means no ticking.
    const auto rate = (int) frameRate;
    return rate >= 1 ? juce::jmax (1, 1000 / rate) : 0;
}

void AniFade::startOrStop (juce::Timer& timer, float frameRate)
{
    if (const auto period = timerPeriodMs (frameRate); period > 0)
        timer.startTimer (period);
    else
        timer.stopTimer();
}

float AniFade::advance (float& progress, bool fadingOut) noexcept
{
    progress += 0.1f;
    const auto a = juce::jlimit (0.0f, maxLevel, progress);
    return fadingOut ? 1.0f - a : a;
}

juce::Colour AniFade::brighten (juce::Colour colour, float strength, float level) noexcept
{
    // With c = 100, strength 0.5 and level 1, 155 / 1.5 leaves 151.
    const auto divisor = 1.0f + level * strength;
    auto channel = [divisor] (juce::uint8 c)
    { return (juce::uint8) juce::jlimit (0.0f, 255.0f, 255.0f - (255.0f - (float) c) / divisor); };

    return juce::Colour (channel (colour.getRed()),
                         channel (colour.getGreen()),
                         channel (colour.getBlue()),
                         colour.getAlpha());
}

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** The built-in colours, layout numbers and animation settings every panel reads.

    Shared through juce::SharedResourcePointer<Orvexo_ColorTheme> and never written after construction,
    so readers need no lock. Layout numbers are in design pixels. The user's own block colours live in
    the settings, which take their defaults from here.
*/
class Orvexo_ColorTheme
{
public:
    Orvexo_ColorTheme();

    std::array<juce::Colour, 13> baseColours;
    std::array<juce::Colour, 9> blockColours; // blocks "A" to "H", then the chainer's non-block items
    std::array<juce::Colour, 9> extraColours;

    juce::int32 topBarHeight;
    juce::int32 bottomBarHeight;
    juce::int32 scrollBarThickness; // 0 or less: the look-and-feel's own width
    juce::int32 blockBandGap;
    float blockBandFactor;
    float sidePanelWidthFactor;
    float sidePanelUpperFactor;
    float leftColumnFactor;
    float laneFactorA;
    float laneFactorB;
    float laneFactorC;
    float frameRate; // hover and playhead animations, frames per second
    double numberDragOffset;
    double spareFactorA;
    double spareFactorB;
    double spareFactorC;
    float uiScale;

private:
    JUCE_LEAK_DETECTOR (Orvexo_ColorTheme)
};

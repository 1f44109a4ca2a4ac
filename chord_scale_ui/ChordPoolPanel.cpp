/*
 * Fills the background and places the chord items in a centred grid, row by row.
 */
#include "ChordPoolPanel.h"

ChordPoolPanel::ChordPoolPanel()
{
    for (auto& item : items)
        addAndMakeVisible (item);
    for (int i = 0; i < (int) items.size(); ++i)
        items[(size_t) i].setIndex (i);
    backgroundColour = theme->extraColours[1];
}

ChordPoolPanel::~ChordPoolPanel() = default;

void ChordPoolPanel::paint (juce::Graphics& g) { g.fillAll (backgroundColour); }

void ChordPoolPanel::resized()
{
    const int w = juce::jmax (getWidth() - 4, 0), h = juce::jmax (getHeight() - 4, 0);
    // Cell sizes round down and the spare pixels are split between both sides: width 300 gives w =
    // 296, d = 59 and x0 = 2. Item 7 lands in column 2 of row 1.
    const int d = (int) (0.2 * w), c = (int) (0.25 * h);
    const int x0 = (int) ((w - 5 * d) * 0.5) + 2, y0 = (int) ((h - 4 * c) * 0.5) + 2;

    for (int i = 0; i < (int) items.size(); ++i)
        items[(size_t) i].setBounds (x0 + 1 + (i % 5) * d,
                                     y0 + 1 + (i / 5) * c,
                                     juce::jmax (d - 2, 0),
                                     juce::jmax (c - 2, 0));
}

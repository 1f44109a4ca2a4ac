#include "ChordRootSelPanel.h"

ChordRootSelPanel::ChordRootSelPanel()
    : ChordSelectorBase ({ "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" },
                         juce::Colour (0xffd7d7d7),
                         12.0)
{
}

ChordRootSelPanel::~ChordRootSelPanel() = default;

void ChordRootSelPanel::resized()
{
    const int innerW = juce::jmax (getWidth() - 8, 0);
    const int slot = (int) (0.1428 * innerW);
    const int innerH = juce::jmax (getHeight() - 12, 0);
    const int blackH = juce::jmin (innerH, (int) (0.5 * innerH));

    setFontHeight (0.41 * blackH);

    int whiteX[7] {};
    for (int j = 0; j < 7; ++j)
    {
        whiteX[j] = 4 + j * slot + 1;
        optionButtons[(size_t) whiteKeys[j]]->setBounds (whiteX[j],
                                                         blackH + 7,
                                                         slot - 2,
                                                         juce::jmax (innerH - blackH - 2, 0));
    }

    // Each black key is as wide as a white key; C# and F# start half a slot into the key they follow,
    // the others two pixels right of their left neighbour.
    const int keyW = slot - 2;
    int x[5] {};
    x[0] = whiteX[0] + slot / 2;
    x[1] = x[0] + keyW + 2;
    x[2] = whiteX[3] + slot / 2;
    x[3] = x[2] + keyW + 2;
    x[4] = x[3] + keyW + 2;
    for (int j = 0; j < 5; ++j)
        optionButtons[(size_t) blackKeys[j]]->setBounds (x[j], 7, keyW, juce::jmax (blackH - 2, 0));
}

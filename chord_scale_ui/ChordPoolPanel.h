#pragma once

#include "ChordItem.h"
#include "lookandfeel/KvGuiBase.h"

#include <array>

/** The twenty chord tiles, one per chord type in the table's order, in a centred grid of five columns
    and four rows. */
class ChordPoolPanel : public KvGuiBase
{
public:
    ChordPoolPanel();
    ~ChordPoolPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    std::array<ChordItem, SharedTable::numChordTypes> items;

private:
    juce::Colour backgroundColour;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordPoolPanel)
};

#pragma once

#include "KvCLAF_Base.h"

#include <array>

/** The style of the arpeggiator play-order buttons: a frame with four round corners and, for the eight
    play orders that have one, a ready-made icon in place of the caption (eight small cells, one per
    column, on four rows, in the order of playOrderNames); other texts are drawn as bold text. */
class KvCLAF_ArpTypButton : public KvCLAF_Base
{
public:
    KvCLAF_ArpTypButton();
    ~KvCLAF_ArpTypButton() override;

    static constexpr int numPlayOrders = 8;
    static const std::array<const char*, numPlayOrders> playOrderNames;

    /** The cell of column c (0..7) on row r (0 bottom .. 3 top) of a play-order icon. */
    static juce::Rectangle<float> cellBounds (int column, int row) noexcept;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g,
                         juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    std::array<juce::Path, numPlayOrders> playOrderIcons;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_ArpTypButton)
};

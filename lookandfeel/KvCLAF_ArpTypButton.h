#pragma once

#include "KvCLAF_Base.h"

#include <array>

/** The style of the arpeggiator play-order buttons. It keeps one ready-made icon per play order, in the
    order of playOrderNames: eight small cells, one per column, on four rows. */
class KvCLAF_ArpTypButton : public KvCLAF_Base
{
public:
    KvCLAF_ArpTypButton();
    ~KvCLAF_ArpTypButton() override;

    static constexpr int numPlayOrders = 8;
    static const std::array<const char*, numPlayOrders> playOrderNames;

    /** The cell of column c (0..7) on row r (0 bottom .. 3 top) of a play-order icon. */
    static juce::Rectangle<float> cellBounds (int column, int row) noexcept;

    std::array<juce::Path, numPlayOrders> playOrderIcons;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_ArpTypButton)
};

#pragma once

#include "KvCLAF_Base.h"

#include <array>

/** The style of the pitch lane sliders: thirteen rows, one per value 0..12, each 7.07664 px high
    (92 px in all); rowPositions holds row i at i × 7.07664. */
class KvCLAF_MSliderPch : public KvCLAF_Base
{
public:
    KvCLAF_MSliderPch();
    ~KvCLAF_MSliderPch() override;

    static constexpr int numRows = 13;
    static constexpr float rowHeight = 7.07664f;

    std::array<float, numRows> rowPositions;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_MSliderPch)
};

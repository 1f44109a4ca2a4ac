#pragma once

#include "KvCLAF_Base.h"

#include <array>

/** The style of the block chainer's direction combo boxes. It keeps the seven direction texts and the
    two arrow paths made from the hook arrow icon: arrowPaths[1] is the icon turned a quarter turn
    clockwise ("<<"), arrowPaths[0] that turned path mirrored left to right (">>"). */
class KvCLAF_BlkMenu2 : public KvCLAF_Base
{
public:
    KvCLAF_BlkMenu2();
    ~KvCLAF_BlkMenu2() override;

    juce::StringArray directionTexts;
    std::array<juce::Path, 2> arrowPaths;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_BlkMenu2)
};

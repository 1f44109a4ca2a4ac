#pragma once

#include "ChordSelectorBase.h"

/** The chord pool's root key: a one-octave keyboard of twelve option buttons bound to "Z_k". */
class ChordRootSelPanel : public ChordSelectorBase
{
public:
    ChordRootSelPanel();
    ~ChordRootSelPanel() override;

    void resized() override;

    static constexpr int whiteKeys[7] = { 0, 2, 4, 5, 7, 9, 11 };
    static constexpr int blackKeys[5] = { 1, 3, 6, 8, 10 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChordRootSelPanel)
};

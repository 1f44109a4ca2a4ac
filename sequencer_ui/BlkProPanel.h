#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "sequencer_ui/Mslider.h"

#include <array>

class BlkProbButton;

/** The weight popup of a chain step: eight vertical bars, block by block, bound to "I_o" + step + "_" +
    block of the chainer snapshot node (created when missing, weights written as 1.0 when missing). When
    it closes it tells its cell (command 1000), which then re-reads its bars. */
class BlkProPanel : public juce::Component
{
public:
    BlkProPanel (juce::ValueTree masterTree,
                 int snapshot,
                 int step,
                 const std::array<juce::uint32, 9>& colours,
                 BlkProbButton* owner);
    ~BlkProPanel() override;

    void resized() override;

    /** "snaptree"/"bc"/"snp" + snapshot of the master tree, each appended empty (without undo) when
        missing. */
    static juce::ValueTree snapshotNode (juce::ValueTree masterTree, int snapshot);

    Mslider bars { Mslider::chainerStyle };

private:
    juce::Component::SafePointer<juce::Component> owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BlkProPanel)
};

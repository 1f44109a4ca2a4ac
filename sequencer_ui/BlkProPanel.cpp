/*
 * Puts a set of bars into a popup and binds them to the weights of one step in one snapshot. The
 * constructor prepares the tree node before binding, and the destructor reports the closing to the
 * cell.
 */
#include "BlkProPanel.h"

#include "processor/SnapshotNodes.h"
#include "sequencer_ui/BlkProbButton.h"

BlkProPanel::BlkProPanel (juce::ValueTree masterTree,
                          int snapshot,
                          int step,
                          const std::array<juce::uint32, 9>& colours,
                          BlkProbButton* ownerToUse)
    : owner (ownerToUse)
{
    addAndMakeVisible (bars);
    bars.setLastStep (Mslider::numSteps - 1);

    std::array<juce::Colour, Mslider::numSteps> barColours;
    for (size_t k = 0; k < barColours.size(); ++k)
        barColours[k] = juce::Colour (colours[k]);
    // Nine colours come in, but just as many are taken as there are bars.
    bars.setStepColours (barColours);

    const auto node = snapshotNode (masterTree, snapshot);
    bars.setAttachment (node,
                        "I_o" + juce::String (juce::jlimit (0, 63, step)) + "_",
                        1.0f,
                        juce::NormalisableRange<double> (0.0, 1.0, 0.0, 1.0));
}

BlkProPanel::~BlkProPanel()
{
    // The cell may be gone by now, which clears the pointer. The command is posted, so it is
    // handled after this destructor.
    if (owner != nullptr)
        owner->postCommandMessage (1000);
}

juce::ValueTree BlkProPanel::snapshotNode (juce::ValueTree masterTree, int snapshot)
{
    using SN = SnapshotNodes;
    const auto chainer =
        SN::getOrCreateChild (SN::getOrCreateChild (masterTree, SN::snaptreeType, nullptr), SN::chainerType, nullptr);
    return SN::getOrCreateChild (chainer, SN::snapshotType (snapshot), nullptr);
}

void BlkProPanel::resized() { bars.setBounds (getLocalBounds()); }

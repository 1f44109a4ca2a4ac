#include "BlkProPanel.h"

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
    bars.setStepColours (barColours);

    const auto node = snapshotNode (masterTree, snapshot);
    bars.setAttachment (node,
                        "I_o" + juce::String (juce::jlimit (0, 63, step)) + "_",
                        1.0f,
                        juce::NormalisableRange<double> (0.0, 1.0, 0.0, 1.0));
}

BlkProPanel::~BlkProPanel()
{
    if (owner != nullptr)
        owner->postCommandMessage (1000);
}

juce::ValueTree BlkProPanel::snapshotNode (juce::ValueTree masterTree, int snapshot)
{
    const auto child = [] (juce::ValueTree parent, const juce::Identifier& type)
    {
        auto node = parent.getChildWithName (type);
        if (! node.isValid() && parent.isValid())
        {
            node = juce::ValueTree (type);
            parent.appendChild (node, nullptr);
        }
        return node;
    };

    const auto bc = child (child (masterTree, "snaptree"), "bc");
    return child (bc, "snp" + juce::String (juce::jlimit (0, 7, snapshot)));
}

void BlkProPanel::resized() { bars.setBounds (getLocalBounds()); }

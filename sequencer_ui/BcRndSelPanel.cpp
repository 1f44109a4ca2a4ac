/*
 * Builds a column of tick boxes whose states live in a value tree, and reports clicks to the
 * component that opened it. The tree bindings carry the values, so the message to the owner holds
 * no flag, just the column. The layout keeps a strip on the right free for the close button.
 */
#include "BcRndSelPanel.h"

const char* const BcRndSelPanel::targetNames[numTargets] = { "Direction", "Pitch",     "Chord",    "OnOff", "Slur",
                                                             "Octave",    "Transpose", "Velocity", "Gate",  "Chance",
                                                             "Divide",    "CC1",       "CC2",      "CC3",   "CC4" };

BcRndSelPanel::BcRndSelPanel (juce::ValueTree tree, juce::String prefix, int columnToUse, juce::Component& ownerToUse)
    : column (columnToUse), owner (&ownerToUse)
{
    for (int k = 0; k < numTargets; ++k)
    {
        auto& target = targets[(size_t) k];
        addAndMakeVisible (target);
        target.setButtonText (targetNames[k]);
        target.setLookAndFeel (tickStyle);
        // The suffix follows the order of targetNames: "Slur" is k = 4 and binds prefix + "14".
        // Reordering the names would attach them to other stored flags.
        attacher->attachButton (tree, prefix + juce::String (firstSuffix + k), target);
        target.onClick = [this] { notifyOwner(); };
    }

    addAndMakeVisible (closeButton);
    closeButton.setButtonText ("Close");
    closeButton.setLookAndFeel (iconStyle);
    closeButton.setTooltip ("Closes this panel");
    closeButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffc8c8c8));
    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0x00202020));
    closeButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff555555));
    closeButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0x00000000));
    closeButton.onClick = [this]
    {
        // The row is told first, and also when the panel sits in no call-out box.
        notifyOwner();
        if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
            box->dismiss();
    };
}

BcRndSelPanel::~BcRndSelPanel()
{
    for (auto& target : targets)
        target.setLookAndFeel (nullptr);
    closeButton.setLookAndFeel (nullptr);
}

// Posts the command, so the owner handles it from the message loop and not inside the click.
void BcRndSelPanel::notifyOwner()
{
    // A row that has been taken out of the window no longer shows flags to refresh.
    if (owner != nullptr && owner->getParentComponent() != nullptr)
        owner->postCommandMessage (1000 + column);
}

void BcRndSelPanel::paint (juce::Graphics&) {}

void BcRndSelPanel::resized()
{
    const auto W = juce::jmax (0, getWidth() - 4);
    const auto H = juce::jmax (0, getHeight() - 8);
    // Just under a fifteenth: H = 300 gives 19, so fifteen rows use 285 and 15 pixels stay free at
    // the bottom.
    const auto R = (int) (H * 0.066666);

    auto used = 0;
    for (auto& target : targets)
    {
        const auto taken = juce::jmin (R, H - used);
        target.setBounds (3, 4 + used + 1, juce::jmax (0, juce::jmax (0, W - 2) - R - 1), juce::jmax (0, taken - 2));
        used += taken;
    }

    const auto side = juce::jmax (0, R - 4);
    closeButton.setBounds (W - R + 4, H - R + 6, side, side);
}

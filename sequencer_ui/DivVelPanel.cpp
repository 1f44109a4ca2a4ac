/*
 * Gives the lane's menus one shared item list, ties them to numbered parameters and spreads the
 * visible ones over the width. The constructor takes its colour from the theme and then runs the
 * same setters that callers use later. Changing the last step alters which menus show and how wide
 * they are, so that path ends in a fresh layout.
 */
#include "DivVelPanel.h"

#include "lookandfeel/KvColourIds.h"
#include "lookandfeel/KvStyleTools.h"
#include "ui_common/PanelHelpers.h"

DivVelPanel::DivVelPanel (int block)
    : blockIndex (juce::jlimit (0, 7, block)), stepColour (theme->blockColours[(size_t) blockIndex])
{
    for (auto& menu : menus)
    {
        addAndMakeVisible (menu);
        menu.setTooltip ({});
        menu.setLookAndFeel (menuStyle);
        menu.getProperties().set ("fontsize", 0.75);
        // The items must be in place before setAttachment, because the attachment maps the
        // parameter's range onto the number of items. Ids start at 1 since JUCE keeps 0 for
        // "nothing selected".
        menu.addItem ("Flat", 1);
        menu.addItem ("Up", 2);
        menu.addItem ("Down", 3);
    }

    setColour (stepColour);
    setLastStep (lastStep);
}

DivVelPanel::~DivVelPanel()
{
    for (auto& attachment : attachments)
        attachment.reset();

    // The menu look is declared before the menus and outlives them: no menu builds its label again
    // while the lane closes.
}

void DivVelPanel::setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    for (int s = 0; s < numSteps; ++s)
    {
        // The old binding goes first; otherwise the value the new one loads into the menu would
        // also be written to the old parameter.
        attachments[(size_t) s].reset();
        attachments[(size_t) s] =
            std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state,
                                                                                      prefix + juce::String (s),
                                                                                      menus[(size_t) s]);
    }
}

void DivVelPanel::setLastStep (int n)
{
    // A request of 9 becomes 7 and -2 becomes 0, so at least one menu stays visible.
    lastStep = juce::jlimit (0, numSteps - 1, n);

    for (int i = 0; i < numSteps; ++i)
    {
        menus[(size_t) i].setEnabled (i <= lastStep);
        menus[(size_t) i].setVisible (i <= lastStep);
    }

    // The lane's own size has not changed, so JUCE would not lay it out again by itself.
    resized();
}

void DivVelPanel::setColour (juce::Colour colour)
{
    stepColour = colour;

    for (auto& menu : menus)
    {
        KvColourIds::setAll (menu,
                             { { juce::ComboBox::textColourId, lightenedColour (colour, 0.7692308f) },
                               { juce::ComboBox::outlineColourId, juce::Colour (0xff000000) },
                               { juce::ComboBox::backgroundColourId, KvStyleTools::scaled (colour, 0.4f) } });
    }
}

void DivVelPanel::resized()
{
    int w = 0, o = 0;
    getStepCellLayout (getWidth(), lastStep + 1, w, o);

    // With w = 20 and o = 3, menu 2 starts at 3 + 1 + 40 = 44 and is 19 wide, leaving a one-pixel
    // gap. The test on w keeps the width from going negative.
    for (int i = 0; i <= lastStep; ++i)
        menus[(size_t) i].setBounds (o + 1 + i * w, 0, w < 2 ? 0 : w - 1, getHeight());
}

/*
 * Fits a row of step knobs into the lane and passes step count, playhead and colour on to them.
 * The last step decides which knobs show and how wide they are, so changing it runs the layout
 * again. Playhead and colour changes touch the knobs without moving them.
 */
#include "ArpTpPanel.h"

#include "lookandfeel/KvStyleTools.h"
#include "ui_common/PanelHelpers.h"

ArpTpPanel::ArpTpPanel (int block)
    : blockIndex (juce::jlimit (0, 7, block)), stepColour (theme->blockColours[(size_t) blockIndex])
{
    for (auto& knob : knobs)
    {
        // No text box before anything that rebuilds it: each rebuild makes a label and its colours.
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        addAndMakeVisible (knob);
        knob.setTooltip ("Sets the transpose value of this step");
        knob.setLookAndFeel (boxStyle);
        knob.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        knob.getProperties().set ("fontface", "Medium");
        knob.getProperties().set ("fontsize", 0.82);
        knob.getProperties().set ("centflag", 1);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    }

    // Applies the member default of 3, so four knobs are enabled before the owner sets a length.
    setLastStep (lastStep);
}

ArpTpPanel::~ArpTpPanel()
{
    // An attachment refers to its knob, so it has to go while the knob still exists.
    for (auto& attachment : attachments)
        attachment.reset();

    // The look is declared before the knobs and outlives them.
}

void ArpTpPanel::setAttachment (juce::AudioProcessorValueTreeState& state, const juce::String& prefix)
{
    for (int s = 0; s < numSteps; ++s)
    {
        // Assigning alone would build the new attachment before destroying the old one, leaving
        // two on the same knob for a moment.
        attachments[(size_t) s].reset();
        attachments[(size_t) s] =
            std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state,
                                                                                    prefix + juce::String (s),
                                                                                    knobs[(size_t) s]);
    }
}

void ArpTpPanel::setLastStep (int n)
{
    lastStep = juce::jlimit (0, numSteps - 1, n);

    for (int i = 0; i < numSteps; ++i)
    {
        knobs[(size_t) i].setEnabled (i <= lastStep);
        knobs[(size_t) i].setVisible (i <= lastStep);
    }

    // The lane's own size has not changed, so JUCE would not call this by itself.
    resized();
}

void ArpTpPanel::setPlayingStep (int s)
{
    if (! juce::isPositiveAndBelow (s, numSteps))
        s = -1;

    // Only the two knobs that change are repainted.
    if (s == playingStep)
        return;

    if (playingStep >= 0)
        knobs[(size_t) playingStep].setPlaying (false);

    playingStep = s;

    if (playingStep >= 0)
        knobs[(size_t) playingStep].setPlaying (true);
}

void ArpTpPanel::setColour (juce::Colour colour)
{
    stepColour = colour;

    for (auto& knob : knobs)
    {
        knob.setColour (juce::Slider::backgroundColourId, KvStyleTools::scaled (colour, 0.3030303f));
        knob.setColour (juce::Slider::trackColourId, colour.withAlpha ((juce::uint8) 0x66));
        knob.setColour (juce::Slider::textBoxOutlineColourId, KvStyleTools::scaled (colour, 0.9090909f));
        knob.setColour (juce::Slider::textBoxTextColourId, lightenedColour (colour, 0.5555556f));
        knob.thumbColour = colour;
        knob.repaint();
    }
}

void ArpTpPanel::resized()
{
    int w = 0, o = 0;
    getStepCellLayout (getWidth(), lastStep + 1, w, o);

    // With w = 20 and o = 2, knob 3 starts at 2 + 1 + 60 = 63 and is 19 wide, which leaves one
    // free pixel between cells. The test for w below 2 keeps the width from going negative.
    for (int i = 0; i <= lastStep; ++i)
        knobs[(size_t) i].setBounds (o + 1 + i * w, 0, w < 2 ? 0 : w - 1, getHeight());
}

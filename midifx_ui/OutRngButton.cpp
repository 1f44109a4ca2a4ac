/*
 * Sets up two joined buttons that share the width evenly, and derives their colours from one base
 * colour, leaving the choice itself to ChoiceSwitch.
 */
#include "OutRngButton.h"

#include "midifx_ui/MfxUnitColour.h"

OutRngButton::OutRngButton()
{
    const auto a = theme->baseColours[10];
    const char* tip = "What happens to a note outside the range.";
    buildButtons ({ { "Remove", tip }, { "Clip", tip } }, *style, shadedLook (a, a, fontSize));

    getButton (0).setConnectedEdges (juce::Button::ConnectedOnRight);
    getButton (1).setConnectedEdges (juce::Button::ConnectedOnLeft);
}

OutRngButton::~OutRngButton() { releaseLook(); }

void OutRngButton::resized()
{
    // The half is truncated after one pixel is kept free at each side: a width of 101 gives 49, so
    // the buttons start at 1 and 50.
    const auto half = (int) ((float) (getWidth() - 2) * 0.5f);

    for (int i = 0; i < getNumButtons(); ++i)
        getButton (i).setBounds (1 + i * half, 0, juce::jmax (half, 0), getHeight());
}

void OutRngButton::setColour (juce::uint32 colour)
{
    const juce::Colour u (colour);
    applyColours (shadedLook (mfxLightened (u, 5.0f / 6.0f), u, fontSize));
}

void OutRngButton::setSelectedIndex (int index)
{
    ChoiceSwitch::setSelectedIndex (index);
    current = index;
}

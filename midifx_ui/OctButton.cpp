/*
 * Builds a strip of five octave buttons, stacks them from the bottom up and keeps current equal to
 * the last selected index.
 */
#include "OctButton.h"

OctButton::OctButton()
{
    const char* tip = "Adjusts the octave.";
    buildButtons ({ { "-2", tip }, { "-1", tip }, { "0", tip }, { "+1", tip }, { "+2", tip } },
                  *style,
                  shadedLook (theme->baseColours[10], theme->baseColours[10], fontSize));

    // The column reads as one strip; the ends keep their outer edge free.
    const auto last = getNumButtons() - 1;
    for (int i = 0; i <= last; ++i)
    {
        auto edges = 0;
        if (i < last)
            edges |= juce::Button::ConnectedOnBottom;
        if (i > 0)
            edges |= juce::Button::ConnectedOnTop;
        getButton (i).setConnectedEdges (edges);
    }
}

// style is a member of this class and is gone before the base class is destroyed, so the look is
// released here.
OctButton::~OctButton() { releaseLook(); }

void OctButton::resized()
{
    // At a height of 102, b is 100, c is 20 and d is 81: button 0 sits at y = 81 and button 4 at y
    // = 1.
    const auto b = juce::jmax (getHeight() - 2, 0);
    const auto c = (int) ((float) b * 0.2f);
    const auto d = b - (int) ((float) (b - 5 * c) * 0.5f) - c + 1;
    const auto w = juce::jmax (getWidth() - 2, 0);

    for (int i = 0; i < getNumButtons(); ++i)
        getButton (i).setBounds (1, d - i * c, w, c < 1 ? 0 : c);
}

void OctButton::resetToDefault()
{
    hiddenSlider.setValue (defaultIndex, juce::sendNotificationSync);
    // Lights the button directly, without waiting for the asynchronous update.
    setSelectedIndex (defaultIndex);
}

void OctButton::setColour (juce::uint32 colour)
{
    applyColours (shadedLook (juce::Colour (colour), juce::Colour (colour), fontSize));
}

void OctButton::setSelectedIndex (int index)
{
    ChoiceSwitch::setSelectedIndex (index);
    current = index;
}

/*
 * Sets the component ID and name from one string, refuses clicks for itself and its children, and
 * draws a one-pixel outline.
 */
#include "PlaceholderPanel.h"

PlaceholderPanel::PlaceholderPanel (const juce::String& standsFor)
{
    setComponentID (standsFor);
    setName (standsFor);
    setInterceptsMouseClicks (false, false);
}

PlaceholderPanel::~PlaceholderPanel() = default;

void PlaceholderPanel::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xff3a3a3a));
    g.drawRect (getLocalBounds(), 1);
}

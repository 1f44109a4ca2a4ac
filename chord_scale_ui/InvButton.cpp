/*
 * Builds the inversion selector as a vertical strip in which an option's position, 0 for "OFF" up
 * to 3, is the value a click writes to the slider.
 */
#include "InvButton.h"

InvButton::InvButton() : ChordSelectorBase ({ "OFF", "1", "2", "3" }, juce::Colour (0xffcacaca), 14.0)
{
    valueSlider.setName ("dir");
    valueSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);

    // One vertical strip: square where the buttons touch.
    const int edges[] = { juce::Button::ConnectedOnBottom,
                          juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom,
                          juce::Button::ConnectedOnTop | juce::Button::ConnectedOnBottom,
                          juce::Button::ConnectedOnTop };
    // edges holds one entry per option text, so the two lists must change together.
    for (int i = 0; i < getNumOptions(); ++i)
    {
        auto& button = *optionButtons[(size_t) i];
        button.getProperties().set ("cornerfactor", 2.0);
        button.setTooltip ("Chord inversion, selects the position of the root note");
        button.setConnectedEdges (edges[i]);
    }
}

InvButton::~InvButton() = default;

void InvButton::resized()
{
    const int height = juce::jmax (getHeight(), 0);
    // Height 102 gives h = 25 and y0 = 1: the strip covers 1 to 101, with the spare pixels split
    // above and below.
    const int h = (int) (0.25 * height);
    const int y0 = (int) ((height - 4 * h) * 0.5);

    setFontHeight (0.74 * h);
    for (int i = 0; i < getNumOptions(); ++i)
        optionButtons[(size_t) i]->setBounds (2, y0 + i * h, juce::jmax (getWidth() - 4, 0), h);
}

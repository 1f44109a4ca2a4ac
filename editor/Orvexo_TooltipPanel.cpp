/*
 * Lays out a bar of three labels: a square one at the left, the tooltip text in the middle and
 * another square at the right end. The constructor gives each label its own style object, and the
 * destructor takes these away again before the labels are destroyed.
 */
#include "Orvexo_TooltipPanel.h"

Orvexo_TooltipPanel::Orvexo_TooltipPanel() : backgroundColour (theme->baseColours[0])
{
    addAndMakeVisible (infoLabel);
    infoLabel.setLookAndFeel (infoStyle);
    infoLabel.setEditable (false);
    infoLabel.setColour (juce::Label::backgroundColourId, backgroundColour);
    infoLabel.setColour (juce::Label::textColourId, juce::Colour (0xffbbbbbb));

    addAndMakeVisible (tooltipText);
    tooltipText.setLookAndFeel (textStyle);
    tooltipText.setJustificationType (juce::Justification::centredLeft);
    tooltipText.setColour (juce::Label::backgroundColourId, backgroundColour);
    tooltipText.setColour (juce::Label::textColourId, juce::Colour (0xffeeeeee));

    addAndMakeVisible (cornerLabel);
    cornerLabel.setEditable (false);
    cornerLabel.setLookAndFeel (cornerStyle);
}

Orvexo_TooltipPanel::~Orvexo_TooltipPanel()
{
    // Stopped first, so no timer callback of the text label runs during the teardown.
    tooltipText.stopTimer();

    // The cast gives the pointers one common type, which the braced list needs.
    for (auto* label : { &infoLabel, static_cast<juce::Label*> (&tooltipText), &cornerLabel })
        label->setLookAndFeel (nullptr);
}

void Orvexo_TooltipPanel::resized()
{
    const auto w = juce::jmax (getWidth(), 0);
    const auto h = juce::jmax (getHeight(), 0);

    // The width limits the square, so a bar narrower than it is high leaves nothing for the other
    // labels.
    const auto square = juce::jmin (w, h);
    const auto inset = (int) ((float) h * 0.13f);
    infoLabel.setBounds (inset, inset, juce::jmax (square - 2 * inset, 0), juce::jmax (h - 2 * inset, 0));

    const auto afterInfo = w - square;
    const auto cornerSquare = juce::jmin (afterInfo, h);
    cornerLabel.setBounds (square + afterInfo - cornerSquare,
                           0,
                           juce::jmax (cornerSquare - 2, 0),
                           juce::jmax (h - 2, 0));

    // At 800 x 40 the two squares leave 720 px; taking off 8 and then 163 gives 549, so the text
    // starts at x = 42 and is 531 px wide.
    const auto strip = afterInfo - cornerSquare;
    const auto strip1 = strip - juce::jmin (strip, (int) ((float) h * 0.2f));
    const auto strip2 = strip1 - juce::jmin (strip1, (int) ((float) strip1 * 0.23f));
    tooltipText.setBounds (square + 2, 0, juce::jmax (strip2 - 16 - 2, 0), h);
}

/*
 * Paints a label as a rounded box 1 px inside its bounds with the text over it.
 */
#include "KvCLAF_MenuLabel.h"

KvCLAF_MenuLabel::KvCLAF_MenuLabel() = default;

KvCLAF_MenuLabel::~KvCLAF_MenuLabel() = default;

void KvCLAF_MenuLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto innerW = juce::jmax (0.0f, (float) label.getWidth() - 2.0f);
    const auto innerH = juce::jmax (0.0f, (float) label.getHeight() - 2.0f);

    g.setColour (label.findColour (juce::Label::backgroundColourId));
    g.fillRoundedRectangle ({ 1.0f, 1.0f, innerW, innerH }, 3.0f);

    // The font follows the label's height: 22 px gives an inner height of 20 and a font of 18.
    g.setFont (juce::Font ("Medium", 0.9f * innerH, juce::Font::bold));
    g.setColour (label.findColour (juce::Label::textColourId));
    // One line only, squeezed to half its width at most before it is shortened.
    g.drawFittedText (label.getText(),
                      juce::Rectangle<float> (1.0f, 1.0f, innerW, innerH).toNearestInt(),
                      label.getJustificationType(),
                      1,
                      0.5f);
}

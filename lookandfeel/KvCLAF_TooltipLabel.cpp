/*
 * Draws a label's text as glyph outlines over its whole area in a fixed face and size; the font
 * that getLabelFont reports is not used for this drawing.
 */
#include "KvCLAF_TooltipLabel.h"

KvCLAF_TooltipLabel::KvCLAF_TooltipLabel() = default;

KvCLAF_TooltipLabel::~KvCLAF_TooltipLabel() = default;

void KvCLAF_TooltipLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // withAlpha replaces the colour's own alpha, so even a transparent text colour paints at about
    // 90% (230 of 255).
    drawTextAsPath (g,
                    label.getText(),
                    "Regular",
                    { (float) label.getWidth(), (float) label.getHeight() },
                    14.0f,
                    label.findColour (juce::Label::textColourId).withAlpha ((juce::uint8) 230),
                    label.getJustificationType(),
                    0.95f);
}

juce::Font KvCLAF_TooltipLabel::getLabelFont (juce::Label& label) { return label.getFont(); }

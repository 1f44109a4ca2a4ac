/*
 * Paints the info icon inside a one-pixel margin without reading the label's text; the colour is
 * set first because fillIcon takes none, and tiny labels clamp to size zero.
 */
#include "KvCLAF_InfoSvgLabel.h"

#include "KvStylePaint.h"
#include "OrvexoIcons.h"

KvCLAF_InfoSvgLabel::KvCLAF_InfoSvgLabel() = default;

KvCLAF_InfoSvgLabel::~KvCLAF_InfoSvgLabel() = default;

void KvCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.setColour (label.findColour (juce::Label::textColourId).withAlpha ((juce::uint8) 230));
    KvStylePaint::fillIcon (
        g,
        OrvexoIcons::load (OrvexoIcons::info),
        { 1.0f, 1.0f, (float) juce::jmax (label.getWidth() - 2, 0), (float) juce::jmax (label.getHeight() - 2, 0) });
}

/*
 * Paints a label in two layers, background then text, and reads the weight and size from the
 * component's properties at each paint, so a changed property shows at the next repaint.
 */
#include "KvCLAF_BlkLabel.h"

#include "KvComponentProps.h"

KvCLAF_BlkLabel::KvCLAF_BlkLabel() = default;

KvCLAF_BlkLabel::~KvCLAF_BlkLabel() = default;

void KvCLAF_BlkLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, (float) label.getWidth(), (float) label.getHeight());

    g.setColour (label.findColour (juce::Label::backgroundColourId));
    g.fillRoundedRectangle (area, 1.0f);

    // The label's own font is not consulted; only its justification and colours are.
    drawTextAsPath (g,
                    label.getText(),
                    KvComponentProps::getWord (label, "fontface", "Medium"),
                    area,
                    (float) KvComponentProps::getNumber (label, "fnth", 14.0),
                    label.findColour (juce::Label::textColourId),
                    label.getJustificationType(),
                    0.95f);
}

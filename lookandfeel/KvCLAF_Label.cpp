/*
 * Draws a label's text across its full bounds, taking weight and size from component properties
 * and the rest from the label itself.
 */
#include "KvCLAF_Label.h"

#include "KvComponentProps.h"

KvCLAF_Label::KvCLAF_Label() = default;

KvCLAF_Label::~KvCLAF_Label() = default;

void KvCLAF_Label::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // withAlpha replaces the colour's own alpha, so a translucent text colour also ends up at 255
    // or 97.
    const auto colour =
        label.findColour (juce::Label::textColourId).withAlpha ((juce::uint8) (label.isEnabled() ? 255 : 97));

    drawTextAsPath (g,
                    label.getText(),
                    KvComponentProps::getWord (label, "fontface", "Regular"),
                    { 0.0f, 0.0f, (float) label.getWidth(), (float) label.getHeight() },
                    (float) KvComponentProps::getNumber (label, "fnth", 14.0),
                    colour,
                    label.getJustificationType(),
                    0.95f);
}

#include "KvCLAF_VerticalLabel.h"

#include "KvComponentProps.h"
#include "KvStyleTools.h"

KvCLAF_VerticalLabel::KvCLAF_VerticalLabel() = default;

KvCLAF_VerticalLabel::~KvCLAF_VerticalLabel() = default;

void KvCLAF_VerticalLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto ww = (float) juce::jmax (label.getWidth() - 1, 0);
    const auto hh = (float) juce::jmax (label.getHeight() - 1, 0);

    const auto face = KvComponentProps::getWord (label, "fontface", "SemiBold");

    // Laid out across a box ten label widths wide and centred on the label, then turned upright, so the
    // line runs along the label's height.
    auto path = KvStyleTools::textPath (label.getText(),
                                        face,
                                        { 0.5f - 4.5f * ww, 0.5f, 10.0f * ww, hh },
                                        16.0f * textScale,
                                        label.getJustificationType(),
                                        0.01f);
    path.applyTransform (juce::AffineTransform::rotation (4.712389f, 0.5f * ww + 0.5f, 0.5f * hh + 0.5f));

    g.setColour (label.findColour (juce::Label::textColourId).withAlpha (label.isEnabled() ? 1.0f : 0.38f));
    g.fillPath (path);
}

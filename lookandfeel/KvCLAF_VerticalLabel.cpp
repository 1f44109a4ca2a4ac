#include "KvCLAF_VerticalLabel.h"

#include "KvComponentProps.h"
#include "OrvexoFonts.h"

KvCLAF_VerticalLabel::KvCLAF_VerticalLabel() = default;

KvCLAF_VerticalLabel::~KvCLAF_VerticalLabel() = default;

void KvCLAF_VerticalLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto ww = (float) juce::jmax (label.getWidth() - 1, 0);
    const auto hh = (float) juce::jmax (label.getHeight() - 1, 0);

    const auto face = KvComponentProps::getWord (label, "fontface", "SemiBold");
    const auto font = juce::Font (OrvexoFonts::getTypefaceForName (face)).withPointHeight (16.0f * textScale);

    // Laid out across a box ten label widths wide and centred on the label, then turned upright, so the
    // line runs along the label's height.
    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (font,
                          label.getText(),
                          0.5f - 4.5f * ww,
                          0.5f,
                          10.0f * ww,
                          hh,
                          label.getJustificationType(),
                          1,
                          0.01f);

    juce::Path path;
    glyphs.createPath (path);
    path.applyTransform (juce::AffineTransform::rotation (4.712389f, 0.5f * ww + 0.5f, 0.5f * hh + 0.5f));

    g.setColour (label.findColour (juce::Label::textColourId).withAlpha (label.isEnabled() ? 1.0f : 0.38f));
    g.fillPath (path);
}

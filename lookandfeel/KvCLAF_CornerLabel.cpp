#include "KvCLAF_CornerLabel.h"

#include "KvStylePaint.h"
#include "OrvexoIcons.h"

KvCLAF_CornerLabel::KvCLAF_CornerLabel() = default;

KvCLAF_CornerLabel::~KvCLAF_CornerLabel() = default;

void KvCLAF_CornerLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto w = (float) label.getWidth();
    const auto h = (float) label.getHeight();
    const auto d = 0.21f * h;

    // The grip's dots fill the upper-right half of their square; a quarter turn brings them into the
    // lower-right half, pointing at the window's corner.
    auto grip = OrvexoIcons::load (OrvexoIcons::cornerGrip);

    if (! KvStylePaint::fitIcon (grip, { 0.0f, d, w, h - d }))
        return;

    grip.applyTransform (juce::AffineTransform::rotation (1.5708f, w / 2.0f, d + (h - d) / 2.0f));
    g.setColour (juce::Colour (0xffc0c0c0));
    g.fillPath (grip);
}

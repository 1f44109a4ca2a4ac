#include "KvCLAF_CornerFlatMenu2.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

KvCLAF_CornerFlatMenu2::KvCLAF_CornerFlatMenu2() = default;

KvCLAF_CornerFlatMenu2::~KvCLAF_CornerFlatMenu2() = default;

void KvCLAF_CornerFlatMenu2::drawComboBox (juce::Graphics& g,
                                           int width,
                                           int height,
                                           bool,
                                           int buttonX,
                                           int buttonY,
                                           int buttonW,
                                           int buttonH,
                                           juce::ComboBox& box)
{
    // A side whose flag is exactly 1 squares both of its corners.
    const auto left = KvComponentProps::getFlag (box, "corner_l", 0) == 1;
    const auto right = KvComponentProps::getFlag (box, "corner_r", 0) == 1;
    const auto top = KvComponentProps::getFlag (box, "corner_t", 0) == 1;
    const auto bottom = KvComponentProps::getFlag (box, "corner_b", 0) == 1;

    if (width >= 1 && height >= 1)
    {
        juce::Path body;
        body.addRoundedRectangle (0.5f,
                                  0.5f,
                                  (float) (width - 1),
                                  (float) (height - 1),
                                  2.0f,
                                  2.0f,
                                  ! (left || top),
                                  ! (right || top),
                                  ! (left || bottom),
                                  ! (right || bottom));

        g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
        g.fillPath (body);
        g.setColour (box.findColour (juce::ComboBox::outlineColourId));
        g.strokePath (body, juce::PathStrokeType (1.0f));
    }

    const auto bx = (float) buttonX;
    const auto by = (float) buttonY;
    const auto bw = (float) buttonW;
    const auto bh = (float) buttonH;
    const auto apexUp = 0.45f - 0.2f;
    const auto outer = 1.0f - 0.33f;

    juce::Path arrows;
    arrows.addTriangle (bx + 0.5f * bw,
                        by + apexUp * bh,
                        bx + outer * bw,
                        by + 0.45f * bh,
                        bx + 0.33f * bw,
                        by + 0.45f * bh);
    arrows.addTriangle (bx + 0.5f * bw,
                        by + 0.75f * bh,
                        bx + outer * bw,
                        by + 0.55f * bh,
                        bx + 0.33f * bw,
                        by + 0.55f * bh);

    g.setColour (KvStylePaint::comboArrowColour (box));
    g.fillPath (arrows);
}

juce::Font KvCLAF_CornerFlatMenu2::getComboBoxFont (juce::ComboBox& box)
{
    const auto size = KvComponentProps::getNumber (box, "fontsize", 0.6);
    return juce::Font (KvComponentProps::getWord (box, "fontface", "SemiBold"), 10.0f, juce::Font::bold)
        .withPointHeight ((float) juce::roundToInt (box.getHeight() * size));
}

void KvCLAF_CornerFlatMenu2::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth();
    const auto a = KvComponentProps::getNumber (box, "arrowsize", 0.25);

    label.setBounds (2, 0, w - juce::roundToInt (w * a), box.getHeight());
    label.setFont (getComboBoxFont (box));
    label.setJustificationType (juce::Justification::centred);
    label.setMinimumHorizontalScale (0.1f);
}

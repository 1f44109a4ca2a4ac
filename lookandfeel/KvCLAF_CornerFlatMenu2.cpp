/*
 * Draws a combo box body with an outline and puts an up and a down triangle, built here from
 * fractions of the button area, on top. The text side works apart from the painting:
 * positionComboBoxText reserves room for the arrows through "arrowsize" and gets its font from
 * getComboBoxFont. All values are read from the box at each call, so one instance holds no state
 * of any box.
 */
#include "KvCLAF_CornerFlatMenu2.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"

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
    // A box without area gets no body path at all; the arrows below do not depend on this check.
    if (width >= 1 && height >= 1)
    {
        const auto body = KvStylePaint::cornerBoxPath (box, width, height);

        g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
        g.fillPath (body);
        g.setColour (box.findColour (juce::ComboBox::outlineColourId));
        g.strokePath (body, juce::PathStrokeType (1.0f));
    }

    const auto bx = (float) buttonX;
    const auto by = (float) buttonY;
    const auto bw = (float) buttonW;
    const auto bh = (float) buttonH;
    // The two triangles mirror each other about the middle of the button area: the upper one runs
    // from 0.25 to 0.45 of the height, the lower one from 0.55 to 0.75. For an area of 20 by 20 at
    // the origin the upper apex is (10, 5) and its base runs from x = 6.6 to 13.4 at y = 9.
    // Changing one fraction means changing its mirror too.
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
    // Both triangles sit in one path and do not overlap, so a single fill paints the pair.
    g.fillPath (arrows);
}

juce::Font KvCLAF_CornerFlatMenu2::getComboBoxFont (juce::ComboBox& box)
{
    const auto size = KvComponentProps::getNumber (box, "fontsize", 0.6);
    // Rounding keeps the font height whole: 24 high at 0.6 is 14.4 and becomes 14.
    return KvStyleTools::boldWeightFont (KvComponentProps::getWord (box, "fontface", "SemiBold"),
                                         (float) juce::roundToInt (box.getHeight() * size));
}

void KvCLAF_CornerFlatMenu2::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth();
    const auto a = KvComponentProps::getNumber (box, "arrowsize", 0.25);

    // At the default 0.25 a box 80 wide gives up 20 and leaves 60 for the text.
    KvStylePaint::placeComboText (label,
                                  { 2, 0, w - juce::roundToInt (w * a), box.getHeight() },
                                  getComboBoxFont (box),
                                  juce::Justification::centred);
}

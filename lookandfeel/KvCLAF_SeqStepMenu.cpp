/*
 * Styles a combo box through three JUCE hooks: one paints the box and its arrows, one picks the
 * font, and one places the label that shows the chosen text. The placing hook asks the font hook
 * for its font, so a change to the size rule reaches the label as well.
 */
#include "KvCLAF_SeqStepMenu.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"

KvCLAF_SeqStepMenu::KvCLAF_SeqStepMenu() = default;

KvCLAF_SeqStepMenu::~KvCLAF_SeqStepMenu() = default;

// Works in fractions of the area, so the pair scales with it. In a 20 by 40 area with bases from
// 0.33 to 0.67, the upper triangle has its tip at (10, 10) and its base at y 18 from 6.6 to 13.4.
// The lower one mirrors it with its base at 22 and tip at 30, leaving a 4 px gap.
juce::Path KvCLAF_SeqStepMenu::arrowPair (juce::Rectangle<float> buttonArea, float baseLeft, float baseRight)
{
    const auto bx = buttonArea.getX();
    const auto by = buttonArea.getY();
    const auto bw = buttonArea.getWidth();
    const auto bh = buttonArea.getHeight();

    juce::Path path;
    path.addTriangle (bx + 0.5f * bw,
                      by + 0.25f * bh,
                      bx + baseRight * bw,
                      by + 0.45f * bh,
                      bx + baseLeft * bw,
                      by + 0.45f * bh);
    path.addTriangle (bx + 0.5f * bw,
                      by + 0.75f * bh,
                      bx + baseRight * bw,
                      by + 0.55f * bh,
                      bx + baseLeft * bw,
                      by + 0.55f * bh);
    return path;
}

void KvCLAF_SeqStepMenu::drawComboBox (juce::Graphics& g,
                                       int width,
                                       int height,
                                       bool,
                                       int buttonX,
                                       int buttonY,
                                       int buttonW,
                                       int buttonH,
                                       juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, (float) width, (float) height), 1.0f);

    // Comes after the fill and outline, so switching the arrows off keeps the box itself. The
    // fallback of 1 leaves them on.
    if (KvComponentProps::getFlag (box, "arrowflag", 1) < 1)
        return;

    const juce::Rectangle<int> buttonArea (buttonX, buttonY, buttonW, buttonH);
    // Multiplies the text colour's own alpha, so arrows stay fainter than the text and halve again
    // when the box is disabled.
    g.setColour (box.findColour (juce::ComboBox::textColourId).withMultipliedAlpha (box.isEnabled() ? 0.6f : 0.3f));
    g.fillPath (arrowPair (buttonArea.toFloat(), 0.33f, 0.67f));
}

juce::Font KvCLAF_SeqStepMenu::getComboBoxFont (juce::ComboBox& box)
{
    const auto size = KvComponentProps::getNumber (box, "fontsize", 0.58);
    // Rounded to a whole size: a box 24 high at 0.58 gives 13.92, hence 14.
    return KvStyleTools::boldWeightFont ("SemiBold", (float) juce::roundToInt ((double) box.getHeight() * size));
}

void KvCLAF_SeqStepMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth();
    // A fifth of the width is held back on the right for the arrows: a 100 px box gives the label
    // 2 to 82. Centring happens within that area, so the text sits left of the box's middle.
    KvStylePaint::placeComboText (label,
                                  { 2, 0, w - juce::roundToInt (0.2 * w), box.getHeight() },
                                  getComboBoxFont (box),
                                  juce::Justification::centred);
}

/*
 * Draws a combo box as a filled and outlined body with a pair of arrows over its button area, and
 * sets the font and place of its text. Colours are read from the box and text sizes from its
 * properties at each call, so the style keeps nothing between calls. positionComboBoxText takes
 * its font from getComboBoxFont, which keeps both on one size rule.
 */
#include "KvCLAF_CornerFlatMenu.h"

#include "KvCLAF_SeqStepMenu.h"
#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"

KvCLAF_CornerFlatMenu::KvCLAF_CornerFlatMenu() = default;

KvCLAF_CornerFlatMenu::~KvCLAF_CornerFlatMenu() = default;

void KvCLAF_CornerFlatMenu::drawComboBox (juce::Graphics& g,
                                          int width,
                                          int height,
                                          bool,
                                          int buttonX,
                                          int buttonY,
                                          int buttonW,
                                          int buttonH,
                                          juce::ComboBox& box)
{
    const auto enabled = box.isEnabled();

    if (width > 0 && height > 0)
    {
        const auto body = KvStylePaint::cornerBoxPath (box, width, height);

        g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
        g.fillPath (body);

        const auto outline = box.findColour (juce::ComboBox::outlineColourId);
        // Only the outline reacts to a disabled box: its colour goes through a factor of about
        // 0.59, while the background fill stays as it is.
        g.setColour (enabled ? outline : KvStyleTools::scaled (outline, 0.5882353f));
        g.strokePath (body, juce::PathStrokeType (1.0f));
    }

    // The arrows depend on the button area alone, so they are drawn even when the body above is
    // skipped.
    const juce::Rectangle<int> buttonArea (buttonX, buttonY, buttonW, buttonH);
    g.setColour (KvStylePaint::comboArrowColour (box));
    g.fillPath (KvCLAF_SeqStepMenu::arrowPair (buttonArea.toFloat(), 0.22f, 0.78f));
}

juce::Font KvCLAF_CornerFlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    const auto size = KvComponentProps::getNumber (box, "fontsize", 0.6);
    // The font height is a share of the box height, rounded to a whole number: a box 20 high at
    // the default 0.6 gives 12.
    return KvStyleTools::boldWeightFont (KvComponentProps::getWord (box, "fontface", "SemiBold"),
                                         (float) juce::roundToInt ((double) box.getHeight() * size));
}

void KvCLAF_CornerFlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth();
    const auto a = KvComponentProps::getNumber (box, "arrowsize", 0.25);

    KvStylePaint::placeComboText (label,
                                  { 2, 0, w - juce::roundToInt (a * w), box.getHeight() },
                                  getComboBoxFont (box),
                                  juce::Justification::centred);
}

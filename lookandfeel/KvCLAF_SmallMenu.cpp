/*
 * Paints a combo box as a filled, outlined rectangle with a corner triangle, and its label as an
 * arrow icon instead of words. The item text still matters: the label holds it, and drawLabel uses
 * it as the key that picks the icon. The text placement and font go through positionComboBoxText,
 * which asks getComboBoxFont for a size that follows the box's height.
 */
#include "KvCLAF_SmallMenu.h"

#include "KvColourIds.h"
#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"
#include "OrvexoIcons.h"

KvCLAF_SmallMenu::KvCLAF_SmallMenu() = default;

KvCLAF_SmallMenu::~KvCLAF_SmallMenu() = default;

void KvCLAF_SmallMenu::drawComboBox (juce::Graphics& g,
                                     int width,
                                     int height,
                                     bool,
                                     int,
                                     int,
                                     int,
                                     int,
                                     juce::ComboBox& box)
{
    // The clamp keeps a box under 2 pixels wide or high from getting a negative size.
    const auto w2 = juce::jmax ((float) width - 2.0f, 0.0f);
    const auto h2 = juce::jmax ((float) height - 2.0f, 0.0f);
    const juce::Rectangle<float> r (1.0f, 1.0f, w2, h2);

    g.setColour (KvColourIds::find (box, juce::ComboBox::backgroundColourId));
    g.fillRect (r);

    juce::Path corner;
    // The right angle sits in the bottom right corner and both legs are 0.45 of the inner height.
    // A 42 × 22 box has w2 = 40 and h2 = 20, so the points are (41, 21), (32, 21) and (41, 12). It
    // is filled before the outline, which therefore stays unbroken on top.
    corner.addTriangle (1.0f + w2, 1.0f + h2, 1.0f + w2 - 0.45f * h2, 1.0f + h2, 1.0f + w2, 1.0f + h2 - 0.45f * h2);
    g.setColour (KvStyleTools::scaled (KvColourIds::find (box, juce::ComboBox::textColourId), 0.16666667f));
    g.fillPath (corner);

    g.setColour (KvColourIds::find (box, juce::ComboBox::outlineColourId));
    g.drawRect (r, 1.0f);
}

juce::Font KvCLAF_SmallMenu::getComboBoxFont (juce::ComboBox& box)
{
    // The property is a share of the box's height, not points: a 20 pixel high box at 0.58 gives
    // 11.6, rounded to 12.
    const auto size = KvComponentProps::getNumber (box, "fontsize", 0.58);
    return KvStyleTools::boldWeightFont ("SemiBold", (float) juce::roundToInt ((double) box.getHeight() * size));
}

void KvCLAF_SmallMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    KvStylePaint::placeComboText (label,
                                  { 0, 0, box.getWidth(), box.getHeight() },
                                  getComboBoxFont (box),
                                  juce::Justification::centred);
}

void KvCLAF_SmallMenu::drawLabel (juce::Graphics& g, juce::Label& label)
{
    if (! label.isEnabled())
        return;

    const auto w1 = juce::jmax ((float) label.getWidth() - 1.0f, 0.0f);
    const auto h1 = juce::jmax ((float) label.getHeight() - 1.0f, 0.0f);
    // The inset is taken from the height on all four sides: a label 21 high has h1 = 20 and d =
    // 4.6, leaving 10.8 for the icon.
    const auto d = 0.23f * h1;
    const juce::Rectangle<float> area (0.5f + d,
                                       0.5f + d,
                                       juce::jmax (w1 - 2.0f * d, 0.0f),
                                       juce::jmax (h1 - 2.0f * d, 0.0f));

    const auto text = label.getText();
    // The match is exact and case-sensitive, and numIcons stands for "no icon", so an item whose
    // text is changed elsewhere loses its arrow until it is changed here too.
    const auto id = text == "Flat"   ? OrvexoIcons::arrowRight
                    : text == "Up"   ? OrvexoIcons::arrowUpRight
                    : text == "Down" ? OrvexoIcons::arrowDownRight
                                     : OrvexoIcons::numIcons;

    if (id == OrvexoIcons::numIcons)
        return;

    g.setColour (KvColourIds::find (label, juce::Label::textColourId));
    KvStylePaint::fillIcon (g, OrvexoIcons::load (id), area);
}

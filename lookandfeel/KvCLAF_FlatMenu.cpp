/*
 * Draws a combo box as a filled body with a down arrow in a strip at its right edge, ignoring the
 * button rectangle passed in. The same "arrowsize" property sets the strip when painting and the
 * room kept free by positionComboBoxText, so both defaults must agree. The font comes from
 * getComboBoxFont, scaled to the box height.
 */
#include "KvCLAF_FlatMenu.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"

KvCLAF_FlatMenu::KvCLAF_FlatMenu() = default;

KvCLAF_FlatMenu::~KvCLAF_FlatMenu() = default;

void KvCLAF_FlatMenu::drawComboBox (juce::Graphics& g,
                                    int width,
                                    int height,
                                    bool,
                                    int,
                                    int,
                                    int,
                                    int,
                                    juce::ComboBox& box)
{
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, 1.0f);

    const auto arrowSize = (float) KvComponentProps::getNumber (box, "arrowsize", 0.1);
    // The cap keeps the strip from starting left of the box: 100 wide at 0.1 gives a strip of 10
    // at x = 90, while 1.5 gives the full 100.
    const auto aw = juce::jmin ((float) width, (float) width * arrowSize);
    KvStylePaint::fillDownArrow (g, box, { (float) width - aw, 0.0f, aw, (float) height });
}

juce::Font KvCLAF_FlatMenu::getComboBoxFont (juce::ComboBox& box)
{
    const auto size = KvComponentProps::getNumber (box, "fontsize", 0.6);
    return KvStyleTools::boldWeightFont (KvComponentProps::getWord (box, "fontface", "SemiBold"),
                                         (float) juce::roundToInt (box.getHeight() * size));
}

void KvCLAF_FlatMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth();
    const auto a = KvComponentProps::getNumber (box, "arrowsize", 0.1);

    // The text gives up only 70 percent of the arrow strip: 100 wide at 0.1 leaves 93. jmin keeps
    // the width from going negative when the property is large.
    KvStylePaint::placeComboText (label,
                                  { 1, 0, w - juce::jmin (w, juce::roundToInt (0.7 * a * w)), box.getHeight() },
                                  getComboBoxFont (box),
                                  juce::Justification::centred);
}

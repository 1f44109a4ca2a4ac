/*
 * Paints a combo box with a fill, a one-pixel outline and a down arrow, and places its centred
 * text. The arrow width and font height are read from the box's properties whenever they are
 * needed, and the label gets its font from the font method here. The space left for the arrow
 * beside the text is a fixed share of the width.
 */
#include "KvCLAF_ChordEditMenu.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"

KvCLAF_ChordEditMenu::KvCLAF_ChordEditMenu() = default;

KvCLAF_ChordEditMenu::~KvCLAF_ChordEditMenu() = default;

void KvCLAF_ChordEditMenu::drawComboBox (juce::Graphics& g,
                                         int width,
                                         int height,
                                         bool,
                                         int,
                                         int,
                                         int,
                                         int,
                                         juce::ComboBox& box)
{
    g.fillAll (box.findColour (juce::ComboBox::backgroundColourId));

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (0, 0, width, height, 1);

    const auto arrowSize = KvComponentProps::getNumber (box, "arrowsize", 0.23);
    // The arrow area stops a tenth of the height short of the right edge. At 100 by 20, right is
    // 98 and the default 0.23 gives aw = 22 after truncation, so the area starts at x = 76. Both
    // jmin calls keep the sizes from going negative.
    const auto right = width - juce::jmin (width, (int) (0.1 * height));
    const auto aw = juce::jmin (right, (int) (right * arrowSize));
    KvStylePaint::fillDownArrow (g, box, { (float) (right - aw), 0.0f, (float) aw, (float) height });
}

juce::Font KvCLAF_ChordEditMenu::getComboBoxFont (juce::ComboBox& box)
{
    const auto size = KvComponentProps::getNumber (box, "fontsize", 0.58);
    // Height 20 at the default 0.58 is 11.6, rounded to a 12 px font.
    return KvStyleTools::boldWeightFont ("SemiBold", (float) juce::roundToInt (box.getHeight() * size));
}

void KvCLAF_ChordEditMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth();

    // The label always gives up a quarter of the width, whatever "arrowsize" says: a 100 px box
    // gets a 75 px label starting at x = 2.
    KvStylePaint::placeComboText (label,
                                  { 2, 0, w - juce::roundToInt (0.25 * w), box.getHeight() },
                                  getComboBoxFont (box),
                                  juce::Justification::centred);
}

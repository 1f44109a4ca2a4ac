/*
 * Shows the selection of a combo box as a picture chosen by its index, painted over an optional
 * hover layer. The fill and outline go through member caches, which are the only state kept
 * between paints.
 */
#include "KvCLAF_BlkMenu.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"
#include "OrvexoIcons.h"

KvCLAF_BlkMenu::KvCLAF_BlkMenu() = default;

KvCLAF_BlkMenu::~KvCLAF_BlkMenu() = default;

void KvCLAF_BlkMenu::drawComboBox (juce::Graphics& g,
                                   int width,
                                   int height,
                                   bool,
                                   int,
                                   int,
                                   int,
                                   int,
                                   juce::ComboBox& box)
{
    const auto w = (float) width;
    const auto h = (float) height;

    if (isComponentHovered (box))
    {
        g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
        g.fillRect (0, 0, width, height);
    }

    const auto index = box.getSelectedItemIndex();

    if (index == randomIndex)
    {
        g.setColour (juce::Colour (0xffdddddd));
        KvStylePaint::fillIcon (g,
                                OrvexoIcons::load (OrvexoIcons::questionMark),
                                { 3.0f, 3.0f, juce::jmax (w - 6.0f, 0.0f), juce::jmax (h - 6.0f, 0.0f) });
        return;
    }

    // With nothing selected the index is -1, and that value goes into the property lookup too;
    // "ff505050" is the fallback colour.
    const auto colour = KvComponentProps::getColour (box, KvPropIds::blockColour (index), juce::String ("ff505050"));
    // A box of 40 by 30 gives a swatch of 28 by 14; jmax keeps tiny boxes from producing negative
    // sizes.
    const juce::Rectangle<float> swatch (6.0f, 8.0f, juce::jmax (w - 12.0f, 0.0f), juce::jmax (h - 16.0f, 0.0f));

    g.setColour (colour);
    swatches.fillRoundedRectangle (g, swatch, 2.0f);
    g.setColour (KvStyleTools::scaled (colour, 0.33333334f));
    swatchOutlines.strokeRoundedRectangle (g, swatch, 2.0f);
}

// The zero height keeps the label's text from covering the swatch.
juce::Font KvCLAF_BlkMenu::getComboBoxFont (juce::ComboBox&) { return juce::Font (0.0f); }

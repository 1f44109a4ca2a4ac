/*
 * Paints a flat combo box without an arrow and centres its text over the whole box. The font, box
 * and label drawing sit in static functions that take everything they need as arguments; the
 * overrides only pass the box's properties on to them. KvCLAF_ChordNoteMenu2 calls the same
 * functions, so a change to one of them alters both styles.
 */
#include "KvCLAF_ChordNoteMenu.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

KvCLAF_ChordNoteMenu::KvCLAF_ChordNoteMenu() = default;

KvCLAF_ChordNoteMenu::~KvCLAF_ChordNoteMenu() = default;

juce::Font KvCLAF_ChordNoteMenu::chordNoteFont (int boxHeight, double fontSize)
{
    // A 20 px box at the default "fontsize" of 0.65 gets a 13 px font.
    return juce::Font ("Medium", (float) juce::roundToInt ((double) boxHeight * fontSize), juce::Font::bold);
}

void KvCLAF_ChordNoteMenu::drawChordNoteBox (juce::Graphics& g, int width, int height, juce::ComboBox& box)
{
    // Inset by half a pixel on each side: a 40 by 20 box gives a rectangle from 0.5, 0.5 to 39.5,
    // 19.5, used for both fill and outline.
    const juce::Rectangle<float> r (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f);
    const auto fade = (float) KvComponentProps::getNumber (box, KvPropIds::fade, 0.0);

    // A fade of 0 leaves the background as it is and 1 brightens it by 0.05; the outline does not
    // change.
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId).brighter (0.05f * fade));
    g.fillRect (r);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (r, 1.0f);
}

void KvCLAF_ChordNoteMenu::drawChordNoteLabel (juce::Graphics& g, juce::Label& label)
{
    // Only the height of the label's font is replaced, so its typeface is kept but "fontsize" does
    // not decide the painted size: a 20 px label is drawn at 18 px.
    g.setFont (label.getFont().withHeight (0.9f * (float) label.getHeight()));
    g.setColour (label.findColour (juce::Label::textColourId));
    // One line only: long text is squeezed to no less than 0.7 of its width before it is
    // shortened.
    g.drawFittedText (label.getText(),
                      0,
                      0,
                      label.getWidth(),
                      label.getHeight(),
                      juce::Justification::centred,
                      1,
                      0.7f);
}

void KvCLAF_ChordNoteMenu::drawComboBox (juce::Graphics& g,
                                         int width,
                                         int height,
                                         bool,
                                         int,
                                         int,
                                         int,
                                         int,
                                         juce::ComboBox& box)
{
    // The button state and button bounds are ignored, as there is no arrow and hover arrives
    // through the "fade" property.
    drawChordNoteBox (g, width, height, box);
}

juce::Font KvCLAF_ChordNoteMenu::getComboBoxFont (juce::ComboBox& box)
{
    return chordNoteFont (box.getHeight(), KvComponentProps::getNumber (box, "fontsize", 0.65));
}

void KvCLAF_ChordNoteMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    KvStylePaint::placeComboText (label,
                                  { 0, 0, box.getWidth(), box.getHeight() },
                                  getComboBoxFont (box),
                                  juce::Justification::centred);
}

// Applies to any label painted with this style, not just the one inside a combo box.
void KvCLAF_ChordNoteMenu::drawLabel (juce::Graphics& g, juce::Label& label) { drawChordNoteLabel (g, label); }

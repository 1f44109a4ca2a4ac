/*
 * Paints combo boxes with an outlined box, a triangle at the right and left-aligned text, and lays
 * out their popup items. Proportions come from properties read off each box ("arrowsize",
 * "fontsize", "fontface") at the time of the call, so one instance can serve boxes with different
 * settings and keeps no state of its own. The same "arrowsize" drives both the drawn triangle and
 * the width of the text label, so the two methods have to change together. The label also takes
 * its font from the font method here.
 */
#include "KvCLAF_CcMenu.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"
#include "OrvexoIcons.h"

KvCLAF_CcMenu::KvCLAF_CcMenu() = default;

KvCLAF_CcMenu::~KvCLAF_CcMenu() = default;

void KvCLAF_CcMenu::drawComboBox (juce::Graphics& g,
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

    // The fill has to come before the outline and the triangle, since it covers the whole box and
    // would hide them.
    g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
    g.fillRect (0, 0, width, height);
    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), 1.0f);

    // "arrowsize" is a share of the box width, capped so that the triangle never starts left of
    // the box. A 100 by 20 box with the default 0.1 gives aw = 10, so the area starts at x = 90,
    // is 6 wide after the 4 px gap at the right, and runs from y = 6.6 for a height of 6.8.
    const auto aw = juce::jmin (w, (float) KvComponentProps::getNumber (box, "arrowsize", 0.1) * w);
    const juce::Rectangle<float> arrowArea (w - aw,
                                            0.33f * h,
                                            juce::jmax (aw - juce::jmin (aw, 4.0f), 0.0f),
                                            juce::jmax (h - 0.66f * h, 0.0f));

    // fillIcon is given no colour, so the colour is set on the graphics context first. The icon
    // points up and is flipped to point down.
    g.setColour (KvStylePaint::comboArrowColour (box));
    KvStylePaint::fillIcon (g,
                            KvStyleTools::mirroredVertically (OrvexoIcons::load (OrvexoIcons::upTriangle)),
                            arrowArea);
}

juce::Font KvCLAF_CcMenu::getComboBoxFont (juce::ComboBox& box)
{
    // "fontsize" is a share of the box height, rounded to whole pixels: a 20 px box at 0.6 gets a
    // 12 px font.
    const auto size = KvComponentProps::getNumber (box, "fontsize", 0.6);
    return KvStyleTools::boldWeightFont (KvComponentProps::getWord (box, "fontface", "SemiBold"),
                                         (float) juce::roundToInt ((double) box.getHeight() * size));
}

void KvCLAF_CcMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto w = box.getWidth();
    // The label gives up 0.7 of the arrow share: a width of 100 at 0.1 gives n = 7 and a label 93
    // wide. The jmin below keeps the label width from going negative when "arrowsize" is large.
    const auto n = juce::roundToInt (KvComponentProps::getNumber (box, "arrowsize", 0.1) * 0.7 * w);

    KvStylePaint::placeComboText (label,
                                  { 6, 0, w - juce::jmin (w, n), box.getHeight() },
                                  getComboBoxFont (box),
                                  juce::Justification::centredLeft);
}

void KvCLAF_CcMenu::drawPopupMenuItem (juce::Graphics& g,
                                       const juce::Rectangle<int>& area,
                                       bool isSeparator,
                                       bool isActive,
                                       bool isHighlighted,
                                       bool isTicked,
                                       bool hasSubMenu,
                                       const juce::String& text,
                                       const juce::String& shortcutKeyText,
                                       const juce::Drawable* icon,
                                       const juce::Colour* textColour)
{
    // The plain JUCE item, except that the shortcut text keeps the full item font height.
    if (isSeparator)
    {
        // A separator needs no frame, font or text, so it is finished here. Its line is the menu
        // text colour with the alpha replaced by 0.3.
        KvStylePaint::paintPopupSeparator (g, area, findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        return;
    }

    juce::Font font;
    // The frame call returns the rectangle left for the text, so it has to run before either text
    // is drawn.
    const auto r = KvStylePaint::paintPopupItemFrame (g,
                                                      *this,
                                                      area,
                                                      isActive,
                                                      isHighlighted,
                                                      isTicked,
                                                      hasSubMenu,
                                                      icon,
                                                      textColour,
                                                      font);
    g.setFont (font);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // Only the horizontal scale changes, and on a copy. The shortcut shares the rectangle of
        // the item text but is aligned to its right edge.
        auto shortcutFont = font;
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void KvCLAF_CcMenu::getIdealPopupMenuItemSize (const juce::String&, bool, int, int& idealWidth, int& idealHeight)
{
    // Adds to what the two references already hold and does not measure the text, so both need a
    // value before the call: 80 by 16 becomes 84 by 28. Separators grow by the same amounts.
    idealWidth += 4;
    idealHeight += 12;
}

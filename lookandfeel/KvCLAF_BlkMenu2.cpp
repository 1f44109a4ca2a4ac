/*
 * Paints combo boxes whose values are directions, on the label and in the drop-down.
 * positionComboBoxText copies settings from the box to its label, because drawLabel is given only
 * the label. drawLabel then either writes the text or passes it to drawDirection, depending on
 * "svgflag". Menu items go to the same drawDirection when their text is in directionTexts.
 * drawDirection fills its icons with the current colour of g, so that colour has to be set before
 * the call.
 */
#include "KvCLAF_BlkMenu2.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"
#include "OrvexoIcons.h"

// The list decides which menu items are drawn as icons. "><1" and "><2" are not in it, so
// drawPopupMenuItem writes them as text, while drawLabel can show them as arrows.
KvCLAF_BlkMenu2::KvCLAF_BlkMenu2()
    : directionTexts ({ "-", ">", "<", ">>", "<<", "?", "??" }), arrowPaths (KvStyleTools::hookArrowPair())
{
}

KvCLAF_BlkMenu2::~KvCLAF_BlkMenu2() = default;

void KvCLAF_BlkMenu2::drawComboBox (juce::Graphics& g,
                                    int width,
                                    int height,
                                    bool,
                                    int,
                                    int,
                                    int,
                                    int,
                                    juce::ComboBox& box)
{
    // Invisible at rest apart from its label; the label takes no mouse, so anywhere over the box counts.
    if (isComponentHovered (box))
    {
        g.setColour (box.findColour (juce::ComboBox::backgroundColourId));
        g.fillRect (0, 0, width, height);
    }
}

juce::Font KvCLAF_BlkMenu2::getComboBoxFont (juce::ComboBox& box)
{
    const auto size = KvComponentProps::getNumber (box, "fontsize", 0.7);
    // withPointHeight replaces the 10 given to the constructor: a box 20 high at the default 0.7
    // gives 14 points.
    return juce::Font ("Regular", 10.0f, juce::Font::plain)
        .withPointHeight ((float) juce::roundToInt (box.getHeight() * size));
}

void KvCLAF_BlkMenu2::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    KvStylePaint::placeComboText (label,
                                  { 1, 1, box.getWidth() - 2, box.getHeight() - 2 },
                                  getComboBoxFont (box),
                                  juce::Justification::centred);

    // The values are copied, so a later change to the box's properties reaches the label only when
    // this method runs again.
    const auto& boxProperties = box.getProperties();
    auto& labelProperties = label.getProperties();
    const auto* fontSize = boxProperties.getVarPointer ("fontsize");
    labelProperties.set ("fontsize", fontSize != nullptr ? *fontSize : juce::var (0.58));
    labelProperties.set ("svgflag", boxProperties["svgflag"]);
}

void KvCLAF_BlkMenu2::drawDirection (juce::Graphics& g,
                                     const juce::String& text,
                                     juce::Rectangle<float> area,
                                     juce::Colour textColour) const
{
    if (text == "-")
    {
        drawTextAsPath (g, text, "Regular", area, 14.0f, textColour, juce::Justification::centred, 0.95f);
        return;
    }

    juce::Path icon;
    auto inset = 0.26f;
    auto twice = false;

    if (text == ">")
        icon = OrvexoIcons::load (OrvexoIcons::chevronRight);
    else if (text == "<")
        icon = OrvexoIcons::load (OrvexoIcons::chevronLeft);
    else if (text == ">>" || text == "<<")
    {
        // Index 0 holds the path for ">>" and index 1 the one for "<<", so the order of the pair
        // must stay as it is.
        icon = arrowPaths[text == ">>" ? 0 : 1];
        inset = 0.15f;
    }
    else if (text == "><1" || text == "><2")
    {
        icon = OrvexoIcons::load (OrvexoIcons::opposedArrows);
        inset = 0.05f;
    }
    else if (text == "?" || text == "??")
    {
        icon = OrvexoIcons::load (OrvexoIcons::questionMark);
        twice = text == "??";
    }
    else
        return;

    // The inset is a fraction taken off every side: 0.26 of a 20 by 20 area removes 5.2 from each
    // and leaves 9.6 by 9.6. A smaller inset therefore means a larger icon.
    const auto iconArea = area.reduced (juce::jmin (inset * area.getWidth(), area.getWidth() / 2.0f),
                                        juce::jmin (inset * area.getHeight(), area.getHeight() / 2.0f));

    if (! twice)
    {
        KvStylePaint::fillIcon (g, icon, iconArea);
        return;
    }

    // Two question marks side by side, a pixel apart.
    const auto half = iconArea.getWidth() / 2.0f;
    // In an area 10 wide half is 5 and e is 0.5, so the marks cover 0 to 4.5 and 5.5 to 10. The
    // jmin keeps the width half - e from going below 0 in very narrow areas.
    const auto e = juce::jmin (half, 0.5f);
    KvStylePaint::fillIcon (g, icon, { iconArea.getX(), iconArea.getY(), half - e, iconArea.getHeight() });
    KvStylePaint::fillIcon (g, icon, { iconArea.getX() + half + e, iconArea.getY(), half - e, iconArea.getHeight() });
}

void KvCLAF_BlkMenu2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto text = label.getText();
    const auto colour = label.findColour (juce::Label::textColourId);
    const auto w = (float) label.getWidth();
    const auto h = (float) label.getHeight();

    // Without the property the flag is 0, so a label shows plain text unless its box asked for
    // icons.
    if (KvComponentProps::getFlag (label, "svgflag", 0) <= 0)
    {
        drawTextAsPath (g,
                        text,
                        KvComponentProps::getWord (label, "fontface", "Regular"),
                        { w, h },
                        13.5f,
                        colour,
                        label.getJustificationType(),
                        0.9f);
        return;
    }

    // Needed by the drawDirection call at the end, which fills with the current colour.
    g.setColour (colour);

    // In a label of 40 by 24 the digit gets x 28 to 40 and y 10 to 24, and the arrows get the 28
    // by 22 at the top left.
    if (text == "><1" || text == "><2")
    {
        // The arrows take the left 70 %, the variant's digit sits low at the right.
        drawTextAsPath (g,
                        text.getLastCharacters (1),
                        "Regular",
                        { 0.7f * w, 10.0f, 0.3f * w, juce::jmax (0.0f, h - 10.0f) },
                        14.0f,
                        colour,
                        juce::Justification::centred,
                        0.95f);
        g.setColour (colour);
        drawDirection (g, text, { 0.0f, 0.0f, 0.7f * w, h - juce::jmin (h, 2.0f) }, colour);
        return;
    }

    drawDirection (g, text, { w, h }, colour);
}

// Draws the frame first and then works in the rectangle it returns, cutting pieces off it so that
// the icon, the text and the shortcut share one row.
void KvCLAF_BlkMenu2::drawPopupMenuItem (juce::Graphics& g,
                                         const juce::Rectangle<int>& area,
                                         bool isSeparator,
                                         bool isActive,
                                         bool isHighlighted,
                                         bool isTicked,
                                         bool hasSubMenu,
                                         const juce::String& text,
                                         const juce::String& shortcutKeyText,
                                         const juce::Drawable* icon,
                                         const juce::Colour* textColourToUse)
{
    if (isSeparator)
    {
        // 0x4c is 76 of 255, about 30 % opacity.
        KvStylePaint::paintPopupSeparator (g,
                                           area,
                                           findColour (juce::PopupMenu::textColourId).withAlpha ((juce::uint8) 0x4c));
        return;
    }

    // A colour given for the single item takes precedence over the menu's general text colour.
    const auto textColour = textColourToUse != nullptr ? *textColourToUse : findColour (juce::PopupMenu::textColourId);
    juce::Font font;
    // The font is passed in as the last argument, and its height is read after the call, so this
    // has to come before the resizing below.
    auto r = KvStylePaint::paintPopupItemFrame (g,
                                                *this,
                                                area,
                                                isActive,
                                                isHighlighted,
                                                isTicked,
                                                hasSubMenu,
                                                icon,
                                                textColourToUse,
                                                font);

    // The items read larger than JUCE's, in the regular weight.
    font = KvStylePaint::weightFont ("Regular", font.getHeight() * 1.5f);
    g.setFont (font);

    if (directionTexts.contains (text))
    {
        // The icon takes a square as wide as the row is high, and r shrinks by it, leaving the
        // rest for the shortcut. The direction text itself is not written beside the icon.
        const auto square = r.removeFromLeft (r.getHeight()).toFloat();
        drawDirection (g, text, square, textColour);

        // This return also skips the shortcut text.
        if (text == "-")
            return;
    }
    else
    {
        g.drawFittedText (text, r, juce::Justification::centredLeft, 1);
    }

    if (shortcutKeyText.isNotEmpty())
    {
        // The shortcut is 0.75 of the enlarged font, so it is still 1.5 × 0.75 = 1.125 times the
        // height that came with the frame. The last argument of drawText puts an ellipsis where
        // the text does not fit.
        auto shortcutFont = font;
        shortcutFont.setHeight (font.getHeight() * 0.75f);
        shortcutFont.setHorizontalScale (0.95f);
        g.setFont (shortcutFont);
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

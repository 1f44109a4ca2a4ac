/*
 * Draws a button in two passes: the background pass fills a rounded frame, and the text pass puts
 * either an icon or the text itself on it. The button text is the selector, with isIconWord and
 * the "svgflag" property choosing the branch. A disabled button keeps its frame in the off colour
 * but shows neither text nor icon. The hook arrows are built once in the constructor and copied
 * when needed; the other icons are loaded at each paint.
 */
#include "KvCLAF_DirButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"
#include "OrvexoIcons.h"

KvCLAF_DirButton::KvCLAF_DirButton() : turnPaths (KvStyleTools::hookArrowPair()) {}

KvCLAF_DirButton::~KvCLAF_DirButton() = default;

// Matches the whole text, case included, against a list that is built on the first call and then
// kept. A word added here also needs a branch in drawButtonText: without one its icon path stays
// empty, and the word is no longer written as text either.
bool KvCLAF_DirButton::isIconWord (const juce::String& text)
{
    static const juce::StringArray words { ">", "<", ">>", "<<", "><1", "><2", "?", "??", "Menu", "pwr" };
    return words.contains (text);
}

void KvCLAF_DirButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    // The frame starts at 0.5 and is one pixel smaller than the button, which leaves half a pixel
    // on every side. A button one pixel wide or high therefore has no frame left to fill.
    const auto w1 = (float) button.getWidth() - 1.0f;
    const auto h1 = (float) button.getHeight() - 1.0f;

    if (w1 <= 0.0f || h1 <= 0.0f)
        return;

    const auto corner = (float) KvComponentProps::getNumber (button, "cornerfactor", 2.0);
    // A button that is on but disabled is filled with the off colour.
    const auto on = button.isEnabled() && KvStylePaint::isOn (button);

    g.setColour (KvComponentProps::findColour (button, on ? KvPropIds::buttonOnColour : KvPropIds::buttonColour));
    g.fillPath (KvStylePaint::framePath ({ 0.5f, 0.5f, w1, h1 }, corner, button));
}

void KvCLAF_DirButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    const auto colour =
        KvComponentProps::findColour (button,
                                      KvStylePaint::isOn (button) ? KvPropIds::textColourOn : KvPropIds::textColourOff);
    g.setColour (colour);

    const auto h = button.getHeight();
    // The cast drops the fraction, so the margin is in whole pixels: height 30 gives 2.4 and thus
    // 2, and heights below 13 give no margin.
    const auto m = (float) (int) (0.08f * (float) h);
    auto innerW = juce::jmax ((float) button.getWidth() - 2.0f * m, 0.0f);
    auto innerH = juce::jmax ((float) h - 2.0f * m, 0.0f);
    const auto text = button.getButtonText();

    // Text is written only if the flag is not 1 and the text is no icon word, so an icon word gets
    // its icon whatever the flag says.
    if (KvComponentProps::getFlag (button, "svgflag", 0) != 1 && ! isIconWord (text))
    {
        drawTextAsPath (g,
                        text,
                        KvComponentProps::getWord (button, "fontface", "Regular"),
                        { m, m, innerW, innerH },
                        (float) KvComponentProps::getNumber (button, "fnth", 16.0),
                        colour,
                        juce::Justification::centred,
                        0.95f);
        return;
    }

    juce::Path icon;
    auto inset = 0.22f;

    if (text == ">")
        icon = OrvexoIcons::load (OrvexoIcons::chevronRight);
    else if (text == "<")
        icon = OrvexoIcons::load (OrvexoIcons::chevronLeft);
    else if (text == ">>" || text == "<<")
    {
        icon = turnPaths[text == ">>" ? 0 : 1];
        inset = 0.1f;
    }
    else if (text == "><1" || text == "><2")
    {
        // The digit takes the right 30 percent, 10 px further down, and must be placed before
        // innerW is reduced. With innerW at 40 the digit gets the last 12 and the icon the first
        // 28.
        drawTextAsPath (g,
                        text.getLastCharacters (1),
                        "Regular",
                        { m + innerW - 0.3f * innerW, m + 10.0f, 0.3f * innerW, juce::jmax (innerH - 10.0f, 0.0f) },
                        (float) KvComponentProps::getNumber (button, "fnth", 14.0),
                        colour,
                        juce::Justification::centred,
                        0.95f);
        innerW -= 0.3f * innerW;
        innerH -= juce::jmin (innerH, 2.0f);
        icon = OrvexoIcons::load (OrvexoIcons::opposedArrows);
        inset = 0.05f;
    }
    else if (text == "?" || text == "??")
    {
        icon = OrvexoIcons::load (OrvexoIcons::questionMark);
        inset = text == "?" ? 0.18f : 0.14f;
    }
    else if (text == "Menu")
        icon = OrvexoIcons::load (OrvexoIcons::menuNarrow);
    else if (text == "pwr")
    {
        icon = OrvexoIcons::load (OrvexoIcons::powerB);
        inset = 0.1f;
    }

    // The inset applies to each axis by its own length: 0.22 of a 50 by 20 interior leaves 28 by
    // 11.2.
    const juce::Rectangle<float> area (m + inset * innerW,
                                       m + inset * innerH,
                                       juce::jmax (innerW - 2.0f * inset * innerW, 0.0f),
                                       juce::jmax (innerH - 2.0f * inset * innerH, 0.0f));

    if (text == "??")
    {
        // Two marks share the area with one pixel between them: a width of 21 gives two of 10, the
        // second starting 11 to the right. Below one pixel the gap equals the half, so the widths
        // reach zero and not less.
        const auto half = 0.5f * area.getWidth();
        const auto gap = juce::jmin (half, 0.5f);
        KvStylePaint::fillIcon (g, icon, area.withWidth (half - gap));
        KvStylePaint::fillIcon (g, icon, area.withX (area.getX() + half + gap).withWidth (half - gap));
        return;
    }

    KvStylePaint::fillIcon (g, icon, area);
}

/*
 * Draws a slider as a flat box that shows its value text, or an icon picked by that text. Hover
 * fill and text colour are settled first and serve both modes; plain text then returns early, as
 * does the dash, which leaves the rest to the icon branches. The constructor prepares the two turn
 * icons once, so painting only has to place them. In icon mode a text that matches no branch
 * leaves the box without an icon.
 */
#include "KvCLAF_GridNumbBox.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"
#include "OrvexoIcons.h"

KvCLAF_GridNumbBox::KvCLAF_GridNumbBox()
{
    // The order of the pair matters: entry 1 is the rotated path and entry 0 its mirror image, so
    // swapping them would exchange the icons for "<<" and ">>".
    const auto turns = KvStyleTools::hookArrowPair();
    rotatedTurn = turns[1];
    mirroredTurn = turns[0];
}

KvCLAF_GridNumbBox::~KvCLAF_GridNumbBox() = default;

void KvCLAF_GridNumbBox::drawRotarySlider (juce::Graphics& g,
                                           int,
                                           int,
                                           int,
                                           int,
                                           float,
                                           float,
                                           float,
                                           juce::Slider& slider)
{
    const auto boxW = (float) slider.getWidth();
    const auto boxH = (float) slider.getHeight();
    // Leaves a one-pixel margin all round; the clamp keeps a box under two pixels from getting a
    // negative size.
    const auto w = juce::jmax (0.0f, boxW - 2.0f);
    const auto h = juce::jmax (0.0f, boxH - 2.0f);
    const juce::Rectangle<float> inner (1.0f, 1.0f, w, h);

    if (isComponentHovered (slider))
    {
        g.setColour (slider.findColour (juce::Slider::thumbColourId));
        g.fillRect (inner);
    }

    const auto text = slider.getTextFromValue (slider.getValue());
    auto colour = slider.findColour (juce::Slider::textBoxTextColourId);

    if (text == "-")
        colour = colour.darker (0.6f);

    // fillIcon is given no colour, so the icon branches below rely on this one.
    g.setColour (colour);

    if (KvComponentProps::getFlag (slider, "svgflag", 0) != 1)
    {
        drawTextAsPath (g,
                        text,
                        "Regular",
                        { 1.5f, 1.5f, juce::jmax (0.0f, boxW - 3.0f), juce::jmax (0.0f, boxH - 3.0f) },
                        17.0f,
                        colour,
                        juce::Justification::centred,
                        0.9f);
        return;
    }

    if (text == "-")
    {
        drawTextAsPath (g,
                        text,
                        "Medium",
                        inner,
                        (float) KvComponentProps::getNumber (slider, "fnth", 16.0),
                        colour,
                        juce::Justification::centred,
                        0.95f);
        return;
    }

    // Cuts the fraction f of the size off each side. With f 0.32 and iw 28 the box starts at x
    // 9.96 and is 10.08 wide.
    auto insetBox = [] (float f, float iw, float ih)
    {
        return juce::Rectangle<float> (1.0f + f * iw,
                                       1.0f + f * ih,
                                       juce::jmax (0.0f, iw - 2.0f * f * iw),
                                       juce::jmax (0.0f, ih - 2.0f * f * ih));
    };

    if (text == ">")
        KvStylePaint::fillIcon (g, OrvexoIcons::load (OrvexoIcons::chevronRight), insetBox (0.32f, w, h));
    else if (text == "<")
        KvStylePaint::fillIcon (g, OrvexoIcons::load (OrvexoIcons::chevronLeft), insetBox (0.32f, w, h));
    else if (text == ">>")
        KvStylePaint::fillIcon (g, mirroredTurn, insetBox (0.22f, w, h));
    else if (text == "<<")
        KvStylePaint::fillIcon (g, rotatedTurn, insetBox (0.22f, w, h));
    else if (text == "><1" || text == "><2")
    {
        // The arrows share the left 70 percent and the digit takes the rest: with w 28 that is
        // 19.6 and 8.4 pixels.
        KvStylePaint::fillIcon (g,
                                OrvexoIcons::load (OrvexoIcons::opposedArrows),
                                insetBox (0.05f, w - 0.3f * w, h - juce::jmin (h, 2.0f)));
        drawTextAsPath (g,
                        text.getLastCharacters (1),
                        "Medium",
                        { 1.0f + 0.7f * w, 11.0f, 0.3f * w, juce::jmax (0.0f, boxH - 12.0f) },
                        16.0f,
                        colour,
                        juce::Justification::centred,
                        0.95f);
    }
    else if (text == "?")
        KvStylePaint::fillIcon (g, OrvexoIcons::load (OrvexoIcons::questionMark), insetBox (0.32f, w, h));
    else if (text == "??")
    {
        const auto box = insetBox (0.32f, w, h);
        const auto half = box.getWidth() * 0.5f;
        // Never more than half the box, so the icon width cannot go negative. A box 10.08 wide
        // gives two icons of 4.54 with one pixel between them.
        const auto gap = juce::jmin (half, 0.5f);
        const auto icon = OrvexoIcons::load (OrvexoIcons::questionMark);
        KvStylePaint::fillIcon (g, icon, box.withWidth (half - gap));
        KvStylePaint::fillIcon (g, icon, box.withX (box.getX() + half + gap).withWidth (half - gap));
    }
}

/*
 * Computes, from a width, a height and a title share, where a small panel's title, control and
 * caption go, and turns the texts into glyph paths. The constructor fixes the three column widths
 * and the other methods only derive rectangles from them, so one layout object serves one panel
 * size. A separate function gives a power button its look and colours.
 */
#include "ModePanelLayout.h"

#include "lookandfeel/AniButton.h"
#include "lookandfeel/KvStyleTools.h"
#include "lookandfeel/Orvexo_ColorTheme.h"

namespace
{
// Text fitted into no room at all is not drawn.
juce::Path fittedText (const juce::String& text,
                       const juce::String& weight,
                       juce::Rectangle<float> area,
                       float pointSize,
                       juce::Justification justification)
{
    if (area.isEmpty())
        return {};

    return KvStyleTools::textPath (text, weight, area, pointSize, justification, 0.8f);
}
} // namespace

ModePanelLayout::ModePanelLayout (int w, int h, float titleFactor)
    : width (juce::jmax (w, 0)), height (juce::jmax (h, 0))
{
    // For a width of 310 and a factor of 0.22 the title gets 68, rest is 310 - 68 - 8 = 234 and
    // piece is 140. The middle piece then runs from 76 to 216.
    titleWidth = juce::jmin (width, (int) ((float) width * titleFactor));
    rest = juce::jmax (width - titleWidth - 8, 0);
    piece = juce::jmin (rest, (int) ((float) rest * 0.6f));
}

juce::Rectangle<int> ModePanelLayout::switchBounds() const
{
    // The switch is inset by 12 on both sides of the middle piece: 88 to 204 in the example of
    // 310.
    return { titleWidth + 20, 8, juce::jmax (piece - 24, 0), juce::jmax (height - 16, 0) };
}

juce::Rectangle<int> ModePanelLayout::powerButtonBounds() const
{
    // Inset by 3 on both sides of the left share: with a piece of 140 that share is 56 wide, and
    // the button covers 79 to 129.
    return { titleWidth + 11,
             8,
             juce::jmax (piece - (int) ((float) piece * 0.6f) - 6, 0),
             juce::jmax (height - 16, 0) };
}

juce::Path ModePanelLayout::titlePath (const juce::String& title, float fontScale) const
{
    const juce::Rectangle<float> area (8.0f, 0.0f, (float) juce::jmax (titleWidth - 8, 0), (float) height);
    return fittedText (title, "Medium", area, 18.0f * fontScale, juce::Justification::centredLeft);
}

juce::Path ModePanelLayout::captionPath (const juce::String& noteText, float fontScale) const
{
    const auto x0 = (float) (titleWidth + 8 + piece);
    const auto cw = (float) juce::jmax (rest - piece, 0);
    const auto hh = (float) juce::jmax (height - 6, 0);
    // For a height of 46, hh is 40, so the heading gets 15.2 and the note text the 24.8 below it.
    const auto top = juce::jmin (hh, hh * 0.38f);

    auto path =
        fittedText ("TRIG NOTE", "Regular", { x0, 3.0f, cw, top }, 12.0f * fontScale, juce::Justification::centred);
    path.addPath (fittedText (noteText,
                              "Medium",
                              { x0, 3.0f + top, cw, hh - top },
                              21.0f * fontScale,
                              juce::Justification::centred));
    return path;
}

void setUpModePowerButton (AniButton& button, juce::LookAndFeel& style, juce::Component& parent)
{
    const juce::SharedResourcePointer<Orvexo_ColorTheme> theme;
    const auto on = theme->baseColours[3];
    const juce::Colour off (0xff363636);

    parent.addAndMakeVisible (button);
    button.setButtonText ("pwr");
    // The button does not take ownership of the look; it stays with the caller.
    button.setLookAndFeel (&style);
    button.setClickingTogglesState (true);
    button.getProperties().set ("cornerfactor", 2.0);
    button.getProperties().set ("svgflag", 1);
    button.setColour (juce::TextButton::buttonOnColourId, on);
    button.setColour (juce::TextButton::buttonColourId, off);
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff404040));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff808080));
    // The same two colours are set as JUCE colour ids above and as base colours here, so a change
    // must be made in both places.
    button.baseOnColour = on;
    button.baseOffColour = off;
    button.onBrighten = 0.2f;
    button.offBrighten = 0.09f;
}

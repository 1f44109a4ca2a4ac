/*
 * Draws a toggle as a square-cornered cell, its outline and an optional icon, all in one pass. The
 * constructor loads the icons and builds the chord from three notes; painting then picks one by
 * name and hands it to a fitting helper with a box that suits it. Disabled buttons and those
 * without a known icon name show the cell alone.
 */
#include "KvCLAF_MButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"
#include "OrvexoIcons.h"

KvCLAF_MButton::KvCLAF_MButton()
    : powerIcon (OrvexoIcons::load (OrvexoIcons::powerB))
    , slurIcon (OrvexoIcons::load (OrvexoIcons::turnArrow))
    , scaleIcon (OrvexoIcons::load (OrvexoIcons::balanceScale))
    , lockClosedIcon (OrvexoIcons::load (OrvexoIcons::padlockClosedOutline))
    , lockOpenIcon (OrvexoIcons::load (OrvexoIcons::padlockOpenOutline))
{
    const auto note = OrvexoIcons::load (OrvexoIcons::musicNote);

    for (auto x : { 0.0f, 33.0f, 66.0f })
    {
        // Each note is fitted into its own 33 by 50 slot, so the finished chord can later be
        // fitted as a single shape.
        auto copy = note;
        KvStylePaint::fitIcon (copy, { x, 0.0f, 33.0f, 50.0f });
        chordIcon.addPath (copy);
    }
}

KvCLAF_MButton::~KvCLAF_MButton() = default;

void KvCLAF_MButton::drawButtonBackground (juce::Graphics& g,
                                           juce::Button& button,
                                           const juce::Colour&,
                                           bool shouldDrawButtonAsHighlighted,
                                           bool)
{
    const auto w2 = juce::jmax ((float) button.getWidth() - 4.0f, 0.0f);
    const auto h2 = juce::jmax ((float) button.getHeight() - 4.0f, 0.0f);
    const juce::Rectangle<float> cell (2.0f, 2.0f, w2, h2);

    const auto enabled = button.isEnabled();
    const auto on = KvStylePaint::isOn (button);
    const auto fade = (float) KvComponentProps::getNumber (button, KvPropIds::fade, 0.0);

    const auto buttonOn = KvComponentProps::findColour (button, KvPropIds::buttonOnColour);
    // Hover brightens an on cell by up to 0.5 at fade 1, but an off cell by only 0.1; a disabled
    // cell loses opacity instead, and more so when on.
    const auto onColour = enabled ? buttonOn.brighter (0.5f * fade) : buttonOn.withAlpha (0.3f);
    const auto offColour = KvComponentProps::findColour (button, KvPropIds::buttonColour)
                               .brighter (0.1f * fade)
                               .withAlpha (enabled ? 1.0f : 0.38f);

    g.setColour (on ? onColour : offColour);
    cellShapes.fillRoundedRectangle (g, cell, 0.0f);
    // Derived from the off colour in both states, so the edge does not change when the button is
    // toggled.
    g.setColour (KvStyleTools::scaled (offColour, 0.5263158f));
    cellOutlines.strokeRoundedRectangle (g, cell, 0.0f);

    const auto name = KvComponentProps::getWord (button, KvPropIds::svgname, {});

    if (name.isEmpty() || ! enabled)
        return;

    auto colour =
        on ? KvComponentProps::findColour (button, KvPropIds::textColourOn)
           : KvStyleTools::scaled (KvComponentProps::findColour (button, KvPropIds::textColourOff), 0.9090909f);

    if (shouldDrawButtonAsHighlighted)
        colour = colour.brighter (0.75f);

    const juce::Path* icon = nullptr;
    // The icon box stays centred in the cell only while shrink is twice (top - 2). In a cell 20
    // high the default runs from 4.5 to 19.5, 2.5 from either edge; change the two values
    // together.
    auto top = 4.5f;
    auto shrink = 5.0f;

    if (name == "onoff")
        icon = &powerIcon;
    else if (name == "slur")
        icon = &slurIcon;
    else if (name == "scale")
    {
        icon = &scaleIcon;
        top = 4.0f;
        shrink = 4.0f;
    }
    else if (name == "lock")
        icon = on ? &lockClosedIcon : &lockOpenIcon;
    else if (name == "chord")
    {
        icon = &chordIcon;
        top = 5.0f;
        shrink = 6.0f;
    }
    else if (name == "chrd")
    {
        // The same chord path in a much lower box: a cell 20 high leaves it 7 pixels instead of
        // 14.
        icon = &chordIcon;
        top = 8.5f;
        shrink = 13.0f;
    }
    else
        return;

    g.setColour (colour);
    fittedIcons.fill (g, *icon, { 2.0f, top, w2, juce::jmax (h2 - shrink, 0.0f) });
}

void KvCLAF_MButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

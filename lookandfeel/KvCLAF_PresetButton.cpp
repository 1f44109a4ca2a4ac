/*
 * Paints a button in the two passes JUCE runs for a text button, background first and caption
 * second. The background pass fills the frame from the toggle and enabled state and paints a hover
 * layer over it. The text pass settles one colour, then uses it for either an icon or the caption.
 * Both read everything from the button at paint time and store nothing between calls.
 */
#include "KvCLAF_PresetButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"
#include "KvStyleTools.h"
#include "OrvexoIcons.h"

KvCLAF_PresetButton::KvCLAF_PresetButton() = default;

KvCLAF_PresetButton::~KvCLAF_PresetButton() = default;

void KvCLAF_PresetButton::drawButtonBackground (juce::Graphics& g,
                                                juce::Button& button,
                                                const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted,
                                                bool)
{
    // One pixel less than the button, paired with the 0.5 offset below: a width of 40 gives a
    // frame from 0.5 to 39.5, so a 1 px stroke along it stays within 0 to 40. A button 1 px wide
    // or high ends at 0 here and is not painted.
    const auto w1 = (float) button.getWidth() - 1.0f;
    const auto h1 = (float) button.getHeight() - 1.0f;

    if (w1 <= 0.0f || h1 <= 0.0f)
        return;

    const auto frame = KvStylePaint::framePath ({ 0.5f, 0.5f, w1, h1 }, 4.0f, button);
    const auto toggled = button.getToggleState();
    const auto enabled = button.isEnabled();
    const auto onColour = button.findColour (juce::TextButton::buttonOnColourId);
    const auto offColour = button.findColour (juce::TextButton::buttonColourId);

    // Only the toggled colour changes with the enabled state; an untoggled button keeps the same
    // fill when disabled.
    if (toggled)
        g.setColour (enabled ? onColour : KvStyleTools::scaled (onColour, 1.0f / 1.38f));
    else
        g.setColour (offColour);

    g.fillPath (frame);

    // Refills the same path, so an opaque hover colour hides the fill above. The ring is stroked
    // last and uses the on colour in both toggle states.
    if (shouldDrawButtonAsHighlighted && enabled)
    {
        g.setColour (toggled ? KvStyleTools::scaled (onColour, 0.8333333f)
                             : KvStyleTools::scaled (offColour, 0.64516133f));
        g.fillPath (frame);
        g.setColour (onColour);
        g.strokePath (frame, juce::PathStrokeType (1.0f));
    }
}

void KvCLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto text = button.getButtonText();

    if (text == "Bottom")
        return;

    const auto toggled = button.getToggleState();
    const auto held = button.getState() == juce::Button::buttonDown;
    auto colour =
        button.findColour (held || toggled ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);

    if (! button.isEnabled())
        colour = KvStyleTools::scaled (colour, 1.0f / 1.8f);

    // Has to stay after the disabled step: it replaces the colour outright, so a toggled button
    // takes "svgoncolor" whether it is enabled or not.
    if (toggled)
        colour = KvComponentProps::getColour (button, "svgoncolor", juce::String ("0xff616263"));

    g.setColour (colour);
    g.setFont (juce::Font ("Regular", 10.0f, juce::Font::plain).withPointHeight (14.0f));

    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    // numIcons stands for "no icon". If no branch below changes it, the caption is drawn as text.
    auto icon = OrvexoIcons::numIcons;
    auto margin = 0.0f;

    if (text == "<" || text == ">" || text == "Menu")
    {
        icon = text == "<" ? OrvexoIcons::chevronLeft : text == ">" ? OrvexoIcons::chevronRight : OrvexoIcons::menuWide;
        // The cast drops the fraction to keep the margin on whole pixels: a height of 30 gives 7
        // here, leaving 16 for the icon, while the 0.17 below gives 5 and leaves 20.
        margin = (float) (int) (0.25f * h);
    }
    else if (text == "Undo" || text == "Redo")
    {
        icon = text == "Undo" ? OrvexoIcons::undoArrow : OrvexoIcons::redoArrow;
        margin = (float) (int) (0.17f * h);
    }

    if (icon != OrvexoIcons::numIcons)
    {
        KvStylePaint::fillIcon (g,
                                OrvexoIcons::load (icon),
                                { 0.0f, margin, juce::jmax (w, 0.0f), juce::jmax (h - 2.0f * margin, 0.0f) });
        return;
    }

    g.drawFittedText (text, 0, 0, button.getWidth(), button.getHeight(), juce::Justification::centred, 1, 0.3f);
}

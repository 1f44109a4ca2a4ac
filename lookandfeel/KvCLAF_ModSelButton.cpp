/*
 * Paints the button in two steps that TextButton calls in turn: the body with its outlines, then
 * the caption over them. Each step reads the enabled and on states for itself, so a change to how
 * one treats them has to be matched in the other.
 */
#include "KvCLAF_ModSelButton.h"

#include "KvComponentProps.h"
#include "KvStylePaint.h"

KvCLAF_ModSelButton::KvCLAF_ModSelButton() = default;

KvCLAF_ModSelButton::~KvCLAF_ModSelButton() = default;

void KvCLAF_ModSelButton::drawButtonBackground (juce::Graphics& g,
                                                juce::Button& button,
                                                const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted,
                                                bool)
{
    const auto w = (float) button.getWidth();
    const auto h = (float) button.getHeight();
    const auto enabled = button.isEnabled();

    juce::Path body;
    // The margins scale with the height, also across the width: 100 by 20 gives a body at 1.2, 2
    // that is 97.6 by 16.
    body.addRoundedRectangle (
        juce::Rectangle<float> (0.06f * h, 0.1f * h, juce::jmax (w - 0.12f * h, 0.0f), juce::jmax (0.8f * h, 0.0f)),
        2.0f);

    // A disabled button shows the off colour even when it is on.
    g.setColour (button.findColour (enabled && KvStylePaint::isOn (button) ? juce::TextButton::buttonOnColourId
                                                                           : juce::TextButton::buttonColourId));
    g.fillPath (body);
    g.setColour (juce::Colour (0xff101010));
    g.strokePath (body, juce::PathStrokeType (0.5f));

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        // The ring follows the same path as the thin outline and is wider, so it has to be stroked
        // after it.
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.strokePath (body, juce::PathStrokeType (2.0f));
    }
}

void KvCLAF_ModSelButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    // Centred in the full bounds, which share their centre with the body since its margins are
    // equal on opposite sides.
    drawTextAsPath (g,
                    button.getButtonText(),
                    KvComponentProps::getWord (button, "fontface", "Medium"),
                    { 0.0f, 0.0f, (float) button.getWidth(), (float) button.getHeight() },
                    12.0f,
                    button.findColour (KvStylePaint::isOn (button) ? juce::TextButton::textColourOnId
                                                                   : juce::TextButton::textColourOffId),
                    juce::Justification::centred,
                    0.9f);
}

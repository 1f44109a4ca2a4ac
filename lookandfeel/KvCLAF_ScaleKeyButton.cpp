/*
 * Paints a picker key completely in the background pass, from the fill through the hover ring to
 * the note name, so the name always ends up on top. The text pass is empty because the name comes
 * from a property and not from the button's text.
 */
#include "KvCLAF_ScaleKeyButton.h"

#include "KvComponentProps.h"

KvCLAF_ScaleKeyButton::KvCLAF_ScaleKeyButton() = default;

KvCLAF_ScaleKeyButton::~KvCLAF_ScaleKeyButton() = default;

// A key 20 wide and 60 high gives an area at y 40 that is 20 by 20. If the key is wider than it is
// high, the side is the height, so the area starts at the top and covers the full width.
juce::Rectangle<int> KvCLAF_ScaleKeyButton::noteArea (float w, float h) noexcept
{
    const auto side = juce::jmin (h, w);
    return { 0, juce::roundToInt (h - side), juce::roundToInt (w), juce::roundToInt (side) };
}

void KvCLAF_ScaleKeyButton::drawButtonBackground (juce::Graphics& g,
                                                  juce::Button& button,
                                                  const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted,
                                                  bool)
{
    const auto w = juce::jmax (0.0f, (float) button.getWidth());
    const auto h = juce::jmax (0.0f, (float) button.getHeight());
    const juce::Rectangle<float> key (0.0f, 0.0f, w, h);
    const auto enabled = button.isEnabled();
    const auto toggled = button.getToggleState();

    // One fill for the state, then the hover ring over it, so that a lit key still shows its ring.
    if (! enabled)
        g.setColour (juce::Colour (0xff303030));
    else
        g.setColour (
            button.findColour (toggled ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId));

    g.fillRect (key);

    if (enabled && shouldDrawButtonAsHighlighted)
    {
        juce::Path ring;
        ring.addRectangle (key);
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        // The stroke is centred on the key's edge, so half of its 2 px lies outside the button's
        // bounds, where JUCE normally clips it.
        g.strokePath (ring, juce::PathStrokeType (2.0f));
    }

    const auto textColour =
        button.findColour (toggled ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    // A disabled key still goes through the text call, but in a transparent colour, so no name
    // shows.
    g.setColour (enabled ? textColour : juce::Colours::transparentBlack);
    // The size follows the key's width, not its height: 20 px wide at the default 0.68 gives 13.6.
    g.setFont (
        juce::Font ("Medium", (float) KvComponentProps::getNumber (button, "fontsize", 0.68) * w, juce::Font::bold));
    g.drawFittedText (KvComponentProps::getWord (button, "dispnote", "-"),
                      noteArea (w, h),
                      juce::Justification::centred,
                      1,
                      0.5f);
}

void KvCLAF_ScaleKeyButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}

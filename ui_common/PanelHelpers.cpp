/*
 * Stateless helpers for building panels: one configures a button and hands it to its parent, one
 * looks up step cell geometry in fixed tables, and two derive colour variants channel by channel.
 * None depends on another or on call order.
 */
#include "PanelHelpers.h"

void setUpTextButton (juce::TextButton& button,
                      juce::String text,
                      bool clickingTogglesState,
                      float fontSize,
                      float cornerFactor,
                      juce::Colour onColour,
                      juce::Colour offColour,
                      juce::Colour textOnColour,
                      juce::Colour textOffColour,
                      juce::Component& parent)
{
    parent.addAndMakeVisible (button, -1);
    button.setButtonText (text);
    button.setClickingTogglesState (clickingTogglesState);
    button.getProperties().set ("fontsize", (double) fontSize);
    button.getProperties().set ("cornerfactor", (double) cornerFactor);
    button.setColour (juce::TextButton::buttonOnColourId, onColour);
    button.setColour (juce::TextButton::buttonColourId, offColour);
    button.setColour (juce::TextButton::textColourOnId, textOnColour);
    button.setColour (juce::TextButton::textColourOffId, textOffColour);
}

void getStepCellLayout (int laneWidth, int stepCount, int& cellWidth, int& startX)
{
    // The start plus all cell widths comes to 216 to 218 in the narrow table and 258 to 260 in the
    // wide one: 8 narrow steps give 1 + 8 × 27 = 217.
    struct Cell
    {
        int width, start;
    };

    // Per step count 1 to 8: the narrow column (lanes up to 250 wide), then the wide one.
    static constexpr Cell narrow[] = { { 217, 0 }, { 109, 0 }, { 72, 1 }, { 54, 1 },
                                       { 43, 1 },  { 36, 1 },  { 31, 0 }, { 27, 1 } };
    static constexpr Cell wide[] = { { 259, 0 }, { 130, 0 }, { 86, 1 }, { 65, 0 },
                                     { 52, 0 },  { 43, 1 },  { 37, 0 }, { 32, 2 } };

    // Must precede the lookup, which indexes with stepCount - 1; callers need outputs that already
    // hold usable values.
    if (stepCount < 1 || stepCount > 8)
        return;

    // With 4 steps, a lane of 250 gets width 54 and start 1, a lane of 251 gets 65 and 0.
    const auto& cell = laneWidth <= 250 ? narrow[stepCount - 1] : wide[stepCount - 1];
    cellWidth = cell.width;
    startX = cell.start;
}

juce::Colour lightenedColour (juce::Colour colour, float factor) noexcept
{
    // Factor 1 keeps the channel and 0 gives white; 100 at 0.5 becomes 255 - 77.5 = 177.5, cut to
    // 177. The limit catches factors above 1, which could go below zero.
    const auto channel = [factor] (juce::uint8 c)
    { return (juce::uint8) juce::jlimit (0, 255, (int) (255.0f - (255.0f - (float) c) * factor)); };
    return juce::Colour (channel (colour.getRed()),
                         channel (colour.getGreen()),
                         channel (colour.getBlue()),
                         colour.getAlpha());
}

juce::Colour scaledColour (juce::Colour colour, float factor) noexcept
{
    // 101 at 0.5 becomes 50. Nothing is clamped here, so the factor has to stay within 0 to 1 for
    // the product to fit the channel.
    const auto part = [factor] (juce::uint8 v) { return (juce::uint8) ((float) v * factor); };
    return juce::Colour (part (colour.getRed()), part (colour.getGreen()), part (colour.getBlue()), colour.getAlpha());
}

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Adds the button to the parent as a visible child on top of the others and sets it up in one go: its
    text, whether a click toggles it, the "fontsize" (text height as a share of the button height) and
    "cornerfactor" properties its style reads (stored as doubles), and its on, off, text-on and
    text-off colours. */
void setUpTextButton (juce::TextButton& button,
                      juce::String text,
                      bool clickingTogglesState,
                      float fontSize,
                      float cornerFactor,
                      juce::Colour onColour,
                      juce::Colour offColour,
                      juce::Colour textOnColour,
                      juce::Colour textOffColour,
                      juce::Component& parent);

/** The width of one step cell and the x of the first, for a per-step knob lane of laneWidth showing
    stepCount steps (1 to 8), so the cells line up with the step columns of the other lanes in both
    column widths. Any other step count leaves both outputs as they are. */
void getStepCellLayout (int laneWidth, int stepCount, int& cellWidth, int& startX);

/** A lighter variant of the colour: each of red, green and blue becomes 255 - (255 - c) × factor,
    truncated; alpha kept. */
juce::Colour lightenedColour (juce::Colour colour, float factor) noexcept;

/** The colour with each of red, green and blue multiplied by the factor (0 to 1), truncated; alpha kept. */
juce::Colour scaledColour (juce::Colour colour, float factor) noexcept;

#include "processor/BlockIndex.h" // blockPrefix

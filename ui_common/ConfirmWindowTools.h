#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The operands a confirm window hands to its target. Message thread only. */
struct ConfirmOperands
{
    int srcTrack = 0, tarTrack = 0, srcSnapshot = 0, tarSnapshot = 0;
};

/** The colours a confirm window is opened with, in the order the openers pass them. */
struct ConfirmColours
{
    juce::Colour background, text, button, buttonOn, buttonText, buttonTextOn;
};

namespace ConfirmWindowTools
{
/** The button colour of the confirming buttons ("OK", "Swap ...", "Copy from ..."). */
constexpr juce::uint32 confirmingButtonColour = 0xff98605e;

/** An integer property as the targets read their operands (through its text); -1 when the component
    is gone or the property missing. */
int readIntProperty (const juce::Component* component, const juce::Identifier& name);

/** Opens the window in a call-out box on the editor, pointing at the target's bounds, with the box
    colours of the confirm windows (background base colour 0, outline 0xff808080), always on top. */
juce::CallOutBox& launch (std::unique_ptr<juce::Component> window,
                          juce::Component& target,
                          juce::Component& editor,
                          juce::Colour boxBackground);
} // namespace ConfirmWindowTools

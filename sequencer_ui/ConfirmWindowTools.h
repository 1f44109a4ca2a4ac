#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "lookandfeel/AniButton.h"

/** What the two confirm windows share: the operands they hand to their target, the set-up of their
    buttons and what a button press does. Message thread only. */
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

/** Makes the button a visible child of the window with its text, style, "fnth" and colours; with
    hoverBrightens the hover fade brightens it (0.2 on, 0.09 off), else it keeps its colours. */
void setUpButton (AniButton& button,
                  const juce::String& text,
                  bool confirming,
                  double fontHeight,
                  bool hoverBrightens,
                  const ConfirmColours& colours,
                  juce::LookAndFeel& style,
                  juce::Component& window);

/** A confirming button's press: unless source and target are the same block and snapshot, writes
    "srctrk", "srcsnp" and "tarsnp" on the target (when it still exists) and posts the command to it;
    then closes the window. */
void sendConfirmation (juce::Component& window,
                       juce::Component* target,
                       const ConfirmOperands& operands,
                       int commandId);

/** An integer property as the targets read their operands (through its text); -1 when the component
    is gone or the property missing. */
int readIntProperty (const juce::Component* component, const juce::Identifier& name);

/** Dismisses the call-out box that holds the window, which deletes it. */
void dismissBox (juce::Component& window);

/** Opens the window in a call-out box on the editor, pointing at the target's bounds, with the box
    colours of the confirm windows (background base colour 0, outline 0xff808080), always on top. */
juce::CallOutBox& launch (std::unique_ptr<juce::Component> window,
                          juce::Component& target,
                          juce::Component& editor,
                          juce::Colour boxBackground);
} // namespace ConfirmWindowTools

#pragma once

#include "KvCLAF_Base.h"

#include <array>

/** The general style of direction, mode and small action buttons: a rounded fill in the button or
    button-on colour, and an icon named by the button text (">", "<", ">>", "<<", "><1", "><2", "?",
    "??", "Menu", "pwr") or else the text itself. "svgflag" 1 forces the icon branch, so a text that
    names no icon then shows nothing. */
class KvCLAF_DirButton : public KvCLAF_Base
{
public:
    KvCLAF_DirButton();
    ~KvCLAF_DirButton() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics& g,
                         juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** Whether a button text names one of the style's icons. */
    static bool isIconWord (const juce::String& text);

    /** The list-with-loop icon turned a quarter turn: [1] as turned ("<<"), [0] also mirrored (">>"). */
    std::array<juce::Path, 2> turnPaths;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KvCLAF_DirButton)
};
